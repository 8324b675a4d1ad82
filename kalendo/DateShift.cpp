#include "DateShift.h"

#include "DayNumber.h"

namespace kalendo {

std::int64_t addMonths(std::int64_t day, std::int64_t months) {
    const CivilDate date = civilDate(day);
    return dayNumber(date.year, date.month + months, date.day);
}

std::int64_t addYears(std::int64_t day, std::int64_t years) {
    const CivilDate date = civilDate(day);
    return dayNumber(date.year + years, date.month, date.day);
}

std::int64_t datePlus(std::int64_t day, std::int64_t count, int unit) {
    switch (unit) {
        case 1:
            return day + count;
        case 2:
            return day + 7 * count;
        case 3:
            return addMonths(day, count);
        case 4:
            return addYears(day, count);
        default:
            return 0;
    }
}

}  // namespace kalendo
