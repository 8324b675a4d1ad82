#include "StarDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "DayNumber.h"
#include "TimeOfDay.h"

namespace kalendo {

namespace {

constexpr std::size_t kTextWidth = 12;

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

std::int64_t powerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

std::int32_t clampTime(std::int64_t time) {
    return static_cast<std::int32_t>(time < 1                   ? 1
                                     : time > kHundredthsPerDay ? kHundredthsPerDay
                                                                : time);
}

// Places the 12-character text leaves for the fraction of a star date of this day.
int fractionPlaces(std::int64_t day) {
    const int places = static_cast<int>(kTextWidth - 1 - std::to_string(day).size());
    return places < 0 ? 0 : places;
}

// The times whose star dates cut to `digits` at `places` decimal places.
struct TimeRange {
    std::int64_t first = 1;
    std::int64_t last = 0;

    bool empty() const { return first > last; }
    // The whole second in the range (there is at most one), 0 when there is none.
    std::int64_t wholeSecond() const {
        const std::int64_t candidate = first + floorMod(1 - first, 100);
        return !empty() && candidate <= last ? candidate : 0;
    }
};

TimeRange timesCutTo(std::int64_t digits, int places) {
    const std::int64_t scale = powerOfTen(places);
    return {std::max<std::int64_t>(ceilDiv(digits * kHundredthsPerDay, scale), 1),
            ceilDiv((digits + 1) * kHundredthsPerDay, scale) - 1};
}

}  // namespace

double starDate(std::int64_t day, std::int32_t time) {
    const std::int64_t total = day * kHundredthsPerDay + time;
    const std::int64_t magnitude = total < 0 ? -total : total;
    std::string text = (total < 0 ? "-" : "") + std::to_string(magnitude / kHundredthsPerDay) + ".";
    std::int64_t remainder = magnitude % kHundredthsPerDay;
    while (text.size() < kTextWidth) {
        remainder *= 10;
        text += static_cast<char>('0' + remainder / kHundredthsPerDay);
        remainder %= kHundredthsPerDay;
    }
    text.resize(kTextWidth);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

StarParts splitStarDate(double star) {
    StarParts parts;
    if (!std::isfinite(star) || std::fabs(star) > 1e15) {
        return parts;
    }
    const double whole = std::floor(star);
    parts.day = static_cast<std::int64_t>(whole);
    const double fraction = star - whole;
    const int places = fractionPlaces(parts.day);
    const double scaled = fraction * static_cast<double>(powerOfTen(places));
    const double digits = std::round(scaled);
    const bool onGrid = std::fabs(scaled - digits) < 1e-4;
    const TimeRange range =
        onGrid ? timesCutTo(static_cast<std::int64_t>(digits), places) : TimeRange{};
    const double hundredths = fraction * kHundredthsPerDay;
    const std::int64_t second = range.wholeSecond();
    if (second != 0) {
        parts.time = clampTime(second);
    } else if (std::fabs(hundredths - std::round(hundredths)) < 1e-3 || range.empty()) {
        parts.time = clampTime(std::llround(hundredths));
    } else {
        parts.time = clampTime(range.first);
    }
    return parts;
}

}  // namespace kalendo
