#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Hand.h"
#include "data/Result.h"
#include "data/Stats.h"

namespace tarvo {

class Store;

// High-card points of the ranks given: ace 4, king 3, queen 2, jack 1.
int highCardPoints(std::string_view ranks);

// High-card points of one seat's hand, all four suits.
int highCardPoints(const Hand& hand, Seat seat);

// Accumulates the stats record over deals, reading only the sixteen suit fields: high-card
// points per seat, voids, singletons by rank, long suits and hand shapes.
class HandStatistics {
  public:
    HandStatistics() { stats_.id = 1; }

    void add(const Hand& hand);
    const Stats& stats() const { return stats_; }

  private:
    void addSuit(const std::string& holding);
    void addShape(std::array<std::size_t, 4> lengths);

    Stats stats_;
};

// Rebuilds the single stats record from every board of the event and stores it in place of
// whatever the stats file held. Returns the record stored.
Result<Stats> ComputeStatistics(Store& store, std::int32_t event);

// Every field of the stats record by its record name ("STA:HANDS", ...) with its value as text,
// in record order.
std::vector<std::pair<std::string, std::string>> statsFields(const Stats& stats);

}  // namespace tarvo
