#pragma once

#include <cstdint>

namespace kalendo {

class WorkingScheme;

// Work-day arithmetic on the scheme's work-day flags. Every function returns 0 when the scheme
// marks no day as a work day and a work day would be needed.

// The first work day after `day`.
std::int64_t nextWorkDay(std::int64_t day, const WorkingScheme& scheme);
// The first work day on or after `day`.
std::int64_t workDayFrom(std::int64_t day, const WorkingScheme& scheme);
// The count-th work day after `day` (before it for a negative count; `day` itself for 0).
std::int64_t nthWorkDay(std::int64_t day, std::int64_t count, const WorkingScheme& scheme);
// Work days among from + 1 .. to; 0 when `to` is not after `from`.
std::int64_t workDaysBetween(std::int64_t from, std::int64_t to, const WorkingScheme& scheme);
// Units: 1 work days, 2 weeks, 3 months, 4 years (the last three moved forward to a work day);
// any other unit gives the next day. A count of 0 counts as 1.
std::int64_t workDayPlus(std::int64_t day, std::int64_t count, int unit,
                         const WorkingScheme& scheme);

}  // namespace kalendo
