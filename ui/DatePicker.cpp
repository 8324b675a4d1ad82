#include "ui/DatePicker.h"

#include <charconv>

namespace tarvo::ui {

std::optional<std::int32_t> DatePicker::pickDay(std::int32_t start, const std::string& caption,
                                                const QWidget* field) {
    const std::string seed = start > 0 ? std::to_string(start) : std::string();
    std::string answer = pick(seed, caption, ReturnType::DayNumber, 0, field);
    const auto first = answer.find_first_not_of(' ');
    const auto last = answer.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    std::int32_t day = 0;
    const char* begin = answer.data() + first;
    const char* end = answer.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, day);
    if (error != std::errc{} || stop != end || day <= 0)
        return std::nullopt;
    return day;
}

}  // namespace tarvo::ui
