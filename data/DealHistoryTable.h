#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DealHistory.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The fingerprints of every set of deals the club has had, kept in the Hand file. Nothing here
// is removed with an event.
class DealHistoryTable {
  public:
    DealHistoryTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    // Creates the tables in the Hand file when they are not there yet (never throws).
    static void createIn(Database& db);

    // Stores the set and its boards' fingerprints together; returns the set's id.
    Result<std::int64_t> record(const DealSetRecord& set, const std::vector<BoardPrint>& boards);
    // The set recorded last for the event number.
    std::optional<DealSetRecord> latestOf(std::int32_t event) const;
    // Every board of a set other than `except` whose fingerprint is one of `fingerprints`.
    std::vector<EarlierDeal> find(const std::vector<std::string>& fingerprints,
                                  std::int64_t except = 0) const;
    // The boards of a set with their fingerprints, in board order.
    std::vector<BoardPrint> boardsOf(std::int64_t set) const;

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
