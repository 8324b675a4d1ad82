#include "TimeOfDay.h"

#include "DayNumber.h"

namespace kalendo {

int hourOf(std::int32_t time) {
    return static_cast<int>((std::int64_t{time} - 1) / 360'000);
}

int minuteOf(std::int32_t time) {
    return static_cast<int>((std::int64_t{time} - 1) / 6'000 % 60);
}

int secondOf(std::int32_t time) {
    return static_cast<int>((std::int64_t{time} - 1) / 100 % 60);
}

std::string timeBetween(std::int32_t start, std::int32_t end, int part) {
    std::int64_t span = std::int64_t{end} - start + 1;
    if (span < 1) {
        span = floorMod(span - 1, kHundredthsPerDay) + 1;
    }
    std::int64_t hours = span / 360'000;
    std::int64_t minutes = span % 360'000 / 6'000 + 1;
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    std::string text;
    switch (part) {
        case 1:
            text = std::to_string(hours);
            break;
        case 2:
            text = std::to_string(minutes);
            break;
        default:
            text = std::to_string(hours) + ":" + std::to_string(minutes);
    }
    return text == "24" ? "0" : text;
}

}  // namespace kalendo
