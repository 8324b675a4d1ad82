#pragma once

#include <optional>

#include "data/Config.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `Config` file: one settings record with CON:ID 1.
class ConfigTable {
  public:
    ConfigTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<Config> fetch() const;
    // The record, created blank with CON:ID 1 when it does not exist yet.
    Result<Config> fetchOrCreate();
    Status update(const Config& config);
    std::int64_t count() const;

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
