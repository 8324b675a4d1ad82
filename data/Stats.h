#pragma once

#include <cstdint>

namespace tarvo {

// The result of the last statistical analysis (`stats` file, one record, id 1). The point
// totals of South and West are REAL while North's and East's are LONG, as stored.
struct Stats {
    std::int32_t id = 0;
    std::int32_t hands = 0;
    std::int32_t npThis = 0;
    double npAve = 0;
    double spThis = 0;
    double spAve = 0;
    double wpThis = 0;
    double wpAve = 0;
    std::int32_t epThis = 0;
    double epAve = 0;
    std::int32_t voids = 0;
    std::int32_t singletons = 0;
    std::int32_t sa = 0, sk = 0, sq = 0, sj = 0, st = 0, so = 0;
    std::int32_t s4432 = 0, s5332 = 0, s5431 = 0, s5422 = 0, s4333 = 0, s6322 = 0, s6421 = 0,
                 s6331 = 0, s5521 = 0, s4441 = 0, s7321 = 0, s6430 = 0, s5440 = 0, s5530 = 0,
                 sOther = 0;
    std::int32_t l5 = 0, l6 = 0, l7 = 0, l8 = 0, l9 = 0, l10 = 0;

    friend bool operator==(const Stats&, const Stats&) = default;
};

}  // namespace tarvo
