#pragma once

#include <cstdint>
#include <string>

namespace kalendo {

constexpr std::int32_t kHundredthsPerDay = 8'640'000;

// Fields of a time (hundredths from midnight plus one).
int hourOf(std::int32_t time);
int minuteOf(std::int32_t time);
int secondOf(std::int32_t time);

// The span from `start` to `end`, both taken as times, rounded up to a whole minute and
// wrapped round midnight when `end` is earlier. `part` 1 gives the hours, 2 the minutes,
// any other part "h:m" without leading zeros.
std::string timeBetween(std::int32_t start, std::int32_t end, int part);

}  // namespace kalendo
