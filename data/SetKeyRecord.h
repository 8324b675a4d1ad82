#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// The key an event's deals were derived from (table `SetKeys` in the Hand file). The current
// key of an event is its row with no replacement date; dealing the event afresh dates the old
// row and adds a new one, so every replacement stays on record. Dates are day numbers, 0 for
// not yet.
struct SetKeyRecord {
    std::int64_t id = 0;
    std::int32_t event = 0;
    std::string eventName;
    std::string key;          // 64 hex digits
    std::string publicValue;  // mixed into the key; empty for none
    std::int32_t made = 0;
    std::int32_t sealed = 0;
    std::int32_t revealed = 0;
    std::int32_t replaced = 0;

    friend bool operator==(const SetKeyRecord&, const SetKeyRecord&) = default;
};

}  // namespace tarvo
