#pragma once

#include <functional>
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
    // The update for a window: writes only the fields changed from `before` (the record as
    // read) to `after`, over the record as stored now, in one transaction. A field another
    // user changed meanwhile as well is refused ("Record Changed", FileErrorKind::Conflict).
    // Returns the record as now stored. See EventTable::update(before, after).
    Result<Config> update(const Config& before, const Config& after);
    // Reads the record afresh and applies `change` to it in one transaction (created blank
    // when missing): for code that changes a few fields without a record read earlier.
    Result<Config> updateFields(const std::function<void(Config&)>& change);
    // Overwrites the whole record.
    Status update(const Config& config);
    std::int64_t count() const;

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
