#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// One set of deals the club has had: generated, imported or dealt (table `DealSets` in the
// Hand file). The event's name and date are copied, so the record outlives the event.
struct DealSetRecord {
    std::int64_t id = 0;
    std::int32_t event = 0;
    std::string eventName;
    std::int32_t eventDate = 0;  // day number
    std::string origin;          // "generated", "imported", "dealt"
    std::int32_t recorded = 0;   // day number

    friend bool operator==(const DealSetRecord&, const DealSetRecord&) = default;
};

// A board's deal fingerprint (table `Fingerprints`).
struct BoardPrint {
    std::int32_t board = 0;
    std::string fingerprint;

    friend bool operator==(const BoardPrint&, const BoardPrint&) = default;
};

// A fingerprint found in an earlier set.
struct EarlierDeal {
    std::string fingerprint;
    DealSetRecord set;
    std::int32_t board = 0;
};

}  // namespace tarvo
