#include "WorkDays.h"

#include "DateShift.h"
#include "WorkingScheme.h"

namespace kalendo {

std::int64_t nextWorkDay(std::int64_t day, const WorkingScheme& scheme) {
    return workDayFrom(day + 1, scheme);
}

std::int64_t workDayFrom(std::int64_t day, const WorkingScheme& scheme) {
    for (int step = 0; step < 7; ++step) {
        if (scheme.isWorkDay(day + step)) {
            return day + step;
        }
    }
    return 0;
}

std::int64_t nthWorkDay(std::int64_t day, std::int64_t count, const WorkingScheme& scheme) {
    const int perWeek = scheme.workDaysPerWeek();
    if (count == 0) {
        return day;
    }
    if (perWeek == 0) {
        return 0;
    }
    const int direction = count > 0 ? 1 : -1;
    const std::int64_t wanted = count * direction;
    const std::int64_t weeks = (wanted - 1) / perWeek;
    std::int64_t remaining = wanted - weeks * perWeek;
    std::int64_t result = day + direction * 7 * weeks;
    while (remaining > 0) {
        result += direction;
        if (scheme.isWorkDay(result)) {
            --remaining;
        }
    }
    return result;
}

std::int64_t workDaysBetween(std::int64_t from, std::int64_t to, const WorkingScheme& scheme) {
    if (to <= from) {
        return 0;
    }
    const std::int64_t weeks = (to - from) / 7;
    std::int64_t count = weeks * scheme.workDaysPerWeek();
    for (std::int64_t day = from + 7 * weeks + 1; day <= to; ++day) {
        count += scheme.isWorkDay(day) ? 1 : 0;
    }
    return count;
}

std::int64_t workDayPlus(std::int64_t day, std::int64_t count, int unit,
                         const WorkingScheme& scheme) {
    if (count == 0) {
        count = 1;
    }
    switch (unit) {
        case 1:
            return nthWorkDay(day, count, scheme);
        case 2:
            return workDayFrom(day + 7 * count, scheme);
        case 3:
            return workDayFrom(addMonths(day, count), scheme);
        case 4:
            return workDayFrom(addYears(day, count), scheme);
        default:
            return day + 1;
    }
}

}  // namespace kalendo
