#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// One event category (`Category` file).
struct Category {
    std::int32_t id = 0;      // auto-numbered, stored as SHORT
    std::string description;  // up to 50

    friend bool operator==(const Category&, const Category&) = default;
};

}  // namespace tarvo
