#include "WeekMath.h"

#include "DayNumber.h"
#include "WorkingScheme.h"

namespace kalendo {

int weekOfYear(std::int64_t day, const WorkingScheme& scheme) {
    const std::int64_t newYear = dayNumber(civilDate(day).year, 1, 1);
    const int daysBeforeNewYear = scheme.position(newYear) - 1;
    return static_cast<int>((day - newYear + daysBeforeNewYear) / 7 + 1);
}

int weekOfMonth(std::int64_t day, const WorkingScheme& scheme) {
    const int dayOfMonth = civilDate(day).day;
    const int firstPosition = scheme.position(day - dayOfMonth + 1);
    return (dayOfMonth + firstPosition - 2) / 7 + 1;
}

std::int64_t beginOfWeek(std::int64_t day, const WorkingScheme& scheme) {
    return day - (scheme.position(day) - 1);
}

}  // namespace kalendo
