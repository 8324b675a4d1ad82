#pragma once

#include <cstdint>
#include <string>

namespace kalendo {

class LocaleForms;

// Time pictures T1..T8: T1 hh:mm, T2 hhmm, T3 h:mmAM, T4 hh:mm:ss, T5 hhmmss, T6 h:mm:ssAM,
// T7 and T8 the locale's short and long forms (any other number T7). The twelve-hour pictures
// take a leading zero on request. Time 0 (no time) gives an empty text; times beyond one day
// wrap round midnight.
struct TimePicture {
    int number = 7;
    bool zeroHour = false;

    std::string format(std::int32_t time, const LocaleForms& locale) const;
};

}  // namespace kalendo
