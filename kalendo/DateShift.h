#pragma once

#include <cstdint>

namespace kalendo {

// The same day of the month `months` later; a day past the new month's end runs on into the
// next month (31 January + 1 month is 2 or 3 March).
std::int64_t addMonths(std::int64_t day, std::int64_t months);
// The same month and day `years` later; 29 February runs on to 1 March in a common year.
std::int64_t addYears(std::int64_t day, std::int64_t years);
// Units: 1 days, 2 weeks, 3 months, 4 years; 0 for any other unit.
std::int64_t datePlus(std::int64_t day, std::int64_t count, int unit);

}  // namespace kalendo
