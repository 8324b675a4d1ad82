#pragma once

#include <cstdint>
#include <vector>

#include "data/BoardAnalysis.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The double-dummy results of the boards, kept in the Hand file beside the boards they belong
// to, keyed by event and board number. Results are derived data: a damaged or missing table
// only means the boards are solved again.
class AnalysisTable {
  public:
    AnalysisTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    // Creates the table in the Hand file when it is not there yet (never throws).
    static void createIn(Database& db);

    std::vector<BoardAnalysis> ofEvent(std::int32_t event) const;
    std::int64_t countOfEvent(std::int32_t event) const;
    // Stores the results in one transaction, replacing earlier ones of the same boards.
    Status storeAll(const std::vector<BoardAnalysis>& results);
    Status removeOfEvent(std::int32_t event);

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
