#include "PickerMoves.h"

#include "DayNumber.h"
#include "WeekMath.h"
#include "WorkingScheme.h"

namespace kalendo {

std::int32_t lastPickable() {
    static const auto last = static_cast<std::int32_t>(dayNumber(9999, 12, 31));
    return last;
}

std::int32_t clampPickable(std::int64_t day) {
    if (day < kFirstPickable) {
        return kFirstPickable;
    }
    return day > lastPickable() ? lastPickable() : static_cast<std::int32_t>(day);
}

std::int32_t applyMove(PickerMove move, std::int32_t day, const WorkingScheme& scheme,
                       std::int32_t today) {
    const CivilDate d = civilDate(day);
    std::int64_t moved = day;
    switch (move) {
        case PickerMove::PreviousYear:
            moved = dayNumber(d.year - 1, d.month, d.day);
            break;
        case PickerMove::NextYear:
            moved = dayNumber(d.year + 1, d.month, d.day);
            break;
        case PickerMove::PreviousMonth:
            moved = dayNumber(d.year, d.month - 1, d.day);
            break;
        case PickerMove::NextMonth:
            moved = dayNumber(d.year, d.month + 1, d.day);
            break;
        case PickerMove::Today:
            moved = today;
            break;
        case PickerMove::DayBack:
            moved = day - 1;
            break;
        case PickerMove::DayForward:
            moved = day + 1;
            break;
        case PickerMove::WeekBack:
            moved = day - 7;
            break;
        case PickerMove::WeekForward:
            moved = day + 7;
            break;
        case PickerMove::MonthStart:
            moved = dayNumber(d.year, d.month, 1);
            break;
        case PickerMove::MonthEnd:
            moved = dayNumber(d.year, d.month, daysInMonth(d.year, d.month));
            break;
        case PickerMove::YearStart:
            moved = dayNumber(d.year, 1, 1);
            break;
        case PickerMove::YearEnd:
            moved = dayNumber(d.year, 12, 31);
            break;
        case PickerMove::WeekStart:
            moved = beginOfWeek(day, scheme);
            break;
        case PickerMove::WeekEnd:
            moved = beginOfWeek(day, scheme) + 6;
            break;
    }
    return clampPickable(moved);
}

}  // namespace kalendo
