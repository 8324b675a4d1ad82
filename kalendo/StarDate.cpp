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

// The time among those that cut to `digits` at `places` places: a whole second if the range
// holds one, else its first time; 0 when no time cuts to these digits.
std::int64_t timeOnGrid(std::int64_t digits, int places) {
    const std::int64_t scale = powerOfTen(places);
    const std::int64_t first =
        std::max<std::int64_t>(ceilDiv(digits * kHundredthsPerDay, scale), 1);
    const std::int64_t last = ceilDiv((digits + 1) * kHundredthsPerDay, scale) - 1;
    if (first > last) {
        return 0;
    }
    const std::int64_t wholeSecond = first + floorMod(1 - first, 100);
    return wholeSecond <= last ? wholeSecond : first;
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
    if (std::fabs(scaled - digits) < 1e-3) {
        const std::int64_t time = timeOnGrid(static_cast<std::int64_t>(digits), places);
        if (time != 0) {
            parts.time = clampTime(time);
            return parts;
        }
    }
    parts.time = clampTime(std::llround(fraction * kHundredthsPerDay));
    return parts;
}

}  // namespace kalendo
