#pragma once

#include <cstdint>

namespace kalendo {

class WorkingScheme;

// Week of the year: the week (starting on the scheme's first day) that holds 1 January is
// week 1.
int weekOfYear(std::int64_t day, const WorkingScheme& scheme);
// Week of the month: the week that holds the 1st is week 1.
int weekOfMonth(std::int64_t day, const WorkingScheme& scheme);
// The first day of the day's week.
std::int64_t beginOfWeek(std::int64_t day, const WorkingScheme& scheme);

}  // namespace kalendo
