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

// Recovers the day and time. A cut value stands for every time that cuts to it; of those the
// whole second is taken when there is one, so whole-second times come back exactly; other
// times come back as one of the times behind the same value. A value that is not cut (day + time /
// 8,640,000 in full precision) gives its time to the hundredth.
StarParts splitStarDate(double star);

}  // namespace kalendo
