#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/Result.h"
#include "data/SetKeyRecord.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The set keys of the events, kept secret in the Hand file until revealed. Rows outlive their
// event, so a replaced or deleted set can still be checked.
class SetKeyTable {
  public:
    SetKeyTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    // Creates the table in the Hand file when it is not there yet (never throws).
    static void createIn(Database& db);

    std::optional<SetKeyRecord> current(std::int32_t event) const;
    // Every key the event has had, oldest first.
    std::vector<SetKeyRecord> history(std::int32_t event) const;
    // Makes `fresh` the event's key; the one it replaces gets fresh.made as its replacement
    // date. Returns the new row's id.
    Result<std::int64_t> replace(const SetKeyRecord& fresh);
    // Rewrites the public value and the seal and reveal dates of the row with record.id.
    Status update(const SetKeyRecord& record);

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
