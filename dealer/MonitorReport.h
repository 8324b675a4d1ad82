#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// One transfer as the traffic monitor gets it: the slot as two digits, "R" or "W", the byte
// count as three digits, then the bytes themselves.
struct MonitorReport {
    int slot = 0;
    char direction = 'R';
    std::vector<std::uint8_t> bytes;

    std::string encode() const;
    static std::optional<MonitorReport> decode(std::string_view text);
    // "01 W 002  11 05  |.." : the bytes in hex, then as text with dots for the unprintable.
    std::string describe() const;
};

}  // namespace tarvo
