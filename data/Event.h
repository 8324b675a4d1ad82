#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// One event (`Events` file). Text fields are held without trailing blanks.
struct Event {
    std::int32_t category = 0;  // CAT:ID, stored as SHORT
    std::int32_t event = 0;     // auto-numbered, stored as SHORT
    std::string name;           // up to 50, unique without regard to case
    std::int32_t boards = 0;    // DECIMAL(7,0)
    std::string description;    // up to 50
    std::string sponsor;        // up to 50
    std::int32_t date = 0;      // day number, 0 = no date
    std::string fileName;       // up to 8

    friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace tarvo
