#pragma once

#include <cstdint>

namespace kalendo {

// A star date packs a day number and a time into one real: day + time / 8,640,000. The value
// is computed in exact decimal and cut to its first 12 characters of text, so the fraction
// keeps six places for five-digit day numbers (a step of about 0.09 seconds).
double starDate(std::int64_t day, std::int32_t time);

struct StarParts {
    std::int64_t day = 0;
    std::int32_t time = 0;  // 1..8,640,000
};

// Recovers the day and time. For a value on the cut grid the time is the whole second (when
// one exists) among the times that cut to the same value, so whole-second times come back
// exactly; other values are rounded to the nearest hundredth.
StarParts splitStarDate(double star);

}  // namespace kalendo
