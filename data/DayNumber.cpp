#include "data/DayNumber.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tarvo {

namespace {
using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1800} / December / 28};

bool parseNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 4)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
}  // namespace

std::int32_t DayNumber::fromDate(int y, int m, int d) {
    sys_days date{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    return static_cast<std::int32_t>((date - kEpoch).count());
}

std::int32_t DayNumber::today() {
    // The local calendar date.
    std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    return fromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<std::int32_t> DayNumber::parse(std::string_view text) {
    std::size_t first = text.find('/');
    std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    int d = 0, m = 0, y = 0;
    if (!parseNumber(text.substr(0, first), d) ||
        !parseNumber(text.substr(first + 1, second - first - 1), m) ||
        !parseNumber(text.substr(second + 1), y))
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || y < 1801 || y > 9999)
        return std::nullopt;
    return fromDate(y, m, d);
}

std::string DayNumber::format(std::int32_t dayNumber) {
    if (dayNumber == 0)
        return {};
    year_month_day date{kEpoch + days{dayNumber}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

}  // namespace tarvo
