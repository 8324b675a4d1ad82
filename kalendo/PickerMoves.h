#pragma once

#include <cstdint>

namespace kalendo {

class WorkingScheme;

// The moves of the picked date that the picker's buttons and keys make.
enum class PickerMove {
    PreviousYear,
    NextYear,
    PreviousMonth,
    NextMonth,
    Today,
    DayBack,
    DayForward,
    WeekBack,
    WeekForward,
    MonthStart,
    MonthEnd,
    YearStart,
    YearEnd,
    WeekStart,
    WeekEnd,
};

// The picked date stays between 1 January 1801 and 31 December 9999.
constexpr std::int32_t kFirstPickable = 4;
std::int32_t lastPickable();
std::int32_t clampPickable(std::int64_t day);

// Month and year moves keep the day of the month and let a day past the month's end run on
// into the next month (31 January + one month is 2 or 3 March).
std::int32_t applyMove(PickerMove move, std::int32_t day, const WorkingScheme& scheme,
                       std::int32_t today);

}  // namespace kalendo
