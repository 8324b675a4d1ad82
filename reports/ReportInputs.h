#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/Config.h"
#include "data/Event.h"
#include "data/Hand.h"
#include "data/Result.h"
#include "hands/DoubleDummyResult.h"
#include "reports/PageLayout.h"

namespace tarvo {
class AppContext;
class Store;
}  // namespace tarvo

namespace tarvo::reports {

// What every report of an event reads, gathered once the event has been prepared.
struct ReportInputs {
    Config config;
    Event event;
    std::string merixDetails;  // the credit line
    std::string category;      // the event's category text
    std::vector<Hand> hands;   // board order
    // The stored double-dummy results of the current deals, by board (none until analysed).
    std::map<int, BoardResult> analysis;
    // Once the set is sealed: the commitment (and the public value) posted before play, then
    // the key once revealed. Empty for a set that was never sealed.
    std::vector<std::string> seal;

    static Result<ReportInputs> load(Store& store, const AppContext& context, std::int32_t event);
    // The highest board number on file (0 without boards).
    std::int32_t highestBoard() const;
    // The boards with start <= number <= end, in board order.
    std::vector<const Hand*> inRange(std::int32_t start, std::int32_t end) const;
};

QString text(const std::string& value);
// The record fields of a board: "HAN:NUMBER", "HAN:DEALER", "HAN:VUL", "HAN:NS" ... "HAN:EC".
Fields handFields(const Hand& hand);
// The field name of a seat's suit: ("N", spades) -> "HAN:NS".
QString holdingField(Seat seat, Suit suit);
// The page fields common to the reports: "CON:..." settings, "EVE:..." event, "EDESCRIPT",
// "ESPONSOR", "G:MERIXDETAILS".
Fields commonFields(const ReportInputs& inputs);

}  // namespace tarvo::reports
