#pragma once

#include <optional>

#include "data/Result.h"
#include "data/Stats.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `stats` file: at most one record, STA:ID 1.
class StatsTable {
  public:
    StatsTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<Stats> fetch() const;
    // Replaces whatever the file holds by this one record (id forced to 1), atomically.
    Status replace(Stats stats);
    Status removeAll();
    std::int64_t count() const;

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
