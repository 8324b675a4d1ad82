#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Hand.h"
#include "dealer/DealerEffect.h"

namespace tarvo {

// One line of the deal log: a board that went to the machine (or the virtual machine), when,
// for which event, the deal's fingerprint, the final counters and how it ended.
struct DealLogEntry {
    std::string time;  // "dd/mm/yyyy hh:mm:ss", local time
    std::int32_t event = 0;
    int board = 0;
    std::string fingerprint;
    std::array<int, 4> counters{};  // record seat order
    BoardOutcome outcome = BoardOutcome::Failed;
    bool virtualMachine = false;

    static DealLogEntry of(const BoardEnded& ended, const Hand& hand, bool virtualMachine,
                           std::chrono::system_clock::time_point when);

    // The line as stored, tab-separated, without its newline.
    std::string toLine() const;
    // Nothing when the line is not one toLine() could have written.
    static std::optional<DealLogEntry> fromLine(std::string_view line);
    // The line as `tarvo log` prints it: aligned, counters by compass seat.
    std::string toText() const;

    static std::string outcomeName(BoardOutcome outcome);
    static std::string timeText(std::chrono::system_clock::time_point when);

    friend bool operator==(const DealLogEntry&, const DealLogEntry&) = default;
};

}  // namespace tarvo
