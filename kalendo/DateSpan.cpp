#include "DateSpan.h"

#include <cstdlib>

#include "DayNumber.h"

namespace kalendo {

namespace {

// The start's day of the month `months` later, kept inside that month (31 January + 1 month
// is the last day of February).
std::int64_t sameDayLater(const CivilDate& from, std::int64_t months) {
    const std::int64_t first = dayNumber(from.year, from.month + months, 1);
    const CivilDate target = civilDate(first);
    const int length = daysInMonth(target.year, target.month);
    return first + (from.day < length ? from.day : length) - 1;
}

}  // namespace

SpanFigures dateSpan(std::int32_t start, std::int32_t end, SpanUnits units,
                     std::int64_t previousDays) {
    SpanFigures figures;
    figures.start = start;
    figures.days = previousDays;
    if (end != 0 && end < start) {
        figures.endBeforeStart = true;
        figures.start = start = end;
    }
    if (start == 0 || end == 0) {
        if (units.days) {
            figures.days = 0;
        }
        return figures;
    }
    const CivilDate from = civilDate(start);
    const CivilDate to = civilDate(end);
    // Whole months from the start to the end, a month counting once its day of the month
    // is reached.
    const std::int64_t totalMonths =
        (to.year - from.year) * 12 + (to.month - from.month) - (to.day < from.day ? 1 : 0);
    figures.years = units.years ? totalMonths / 12 : 0;
    if (units.months) {
        figures.months = units.years ? totalMonths % 12 : totalMonths;
    }
    if (units.days) {
        std::int64_t base = start;
        if (units.months || units.years) {
            base = sameDayLater(from, figures.years * 12 + figures.months);
        }
        figures.days = std::llabs(end - base);
    }
    return figures;
}

}  // namespace kalendo
