#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/DealHistory.h"
#include "data/Result.h"

namespace tarvo {

class Store;
struct Event;

// What the club's deal history says of a set about to be imported or dealt: deals it holds
// twice, and deals played before in other sets.
struct RepeatReport {
    // A repeat of this many boards of one earlier set needs the director's consent.
    static constexpr int kRefusedRepeats = 3;
    // Titles of the errors refuse() gives: only the first can be overridden.
    static constexpr std::string_view kRepeatedTitle = "Set Played Before";
    static constexpr std::string_view kTwiceTitle = "Same Deal Twice";

    std::vector<std::string> twice;  // "Boards 3 and 17 hold the same deal."
    std::vector<EarlierDeal> earlier;
    std::vector<std::int32_t> boardsOfEarlier;  // this set's board of each earlier deal
    int mostFromOneSet = 0;                     // boards repeated from any one earlier set

    bool clean() const { return twice.empty() && earlier.empty(); }
    // "Board 5 was played before as board 12 of "Club night" (event 3) on 01/12/2026."
    std::vector<std::string> warnings() const;
    // Nothing when the set may be used; the refusal otherwise. `allowRepeat` lets a set that
    // repeats an earlier one pass, never one that holds a deal twice.
    Status refuse(bool allowRepeat) const;
};

// Looks the boards' fingerprints up in the deal history, leaving out the set `except` and every
// set recorded after it.
RepeatReport checkRepeats(Store& store, const std::vector<BoardPrint>& boards,
                          std::int64_t except = 0);

// Before an event's set goes to the machine: checks its boards against every other set of the
// history and, when the history does not hold this very set yet (deals from before the
// history), records it as dealt. The report's warnings are for the operator; the error is the
// refusal of RepeatReport::refuse.
Result<RepeatReport> screenBeforeDealing(Store& store, const Event& event, bool allowRepeat,
                                         std::int32_t today);

}  // namespace tarvo
