#pragma once

#include <cstdint>

namespace kalendo {

// What the span between two dates is counted in.
struct SpanUnits {
    bool years = true;
    bool months = true;
    bool days = true;
};

struct SpanFigures {
    std::int32_t start = 0;  // the start date, raised to the end date when that lies before it
    bool endBeforeStart = false;
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t days = 0;
};

// The span from `start` to `end` in the ticked units: whole years, then whole months, then the
// days left over; a unit not ticked is folded into the next smaller one. With "Days" not
// ticked the days figure stays `previousDays`. Either date 0 gives zero figures.
SpanFigures dateSpan(std::int32_t start, std::int32_t end, SpanUnits units,
                     std::int64_t previousDays);

}  // namespace kalendo
