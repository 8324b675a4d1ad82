#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Dates as the records keep them: days counted from 28 December 1800 (1 January 1801 is day 4),
// 0 meaning no date; shown and entered day first as dd/mm/yyyy.
class DayNumber {
  public:
    static std::int32_t fromDate(int year, int month, int day);
    static std::int32_t today();
    // "31/12/2026" -> day number; nullopt for a text that is not a real date.
    static std::optional<std::int32_t> parse(std::string_view text);
    // Day number -> "dd/mm/yyyy"; empty for 0.
    static std::string format(std::int32_t dayNumber);
};

}  // namespace tarvo
