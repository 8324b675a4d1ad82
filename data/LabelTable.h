#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/LabelLayout.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `Labels` file: Lab:k_id (unique, auto-numbered).
class LabelTable {
  public:
    LabelTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<LabelLayout> fetch(std::int32_t id) const;
    std::vector<LabelLayout> all() const;
    std::int64_t count() const;

    Result<LabelLayout> insert(LabelLayout layout);  // id 0: auto-numbered
    // Writes only the fields changed from `before` to `after` over the stored record; a
    // field another user changed meanwhile as well is refused ("Record Changed"). Returns the
    // record as now stored. See EventTable::update(before, after).
    Result<LabelLayout> update(const LabelLayout& before, const LabelLayout& after);
    // Overwrites the whole record.
    Status update(const LabelLayout& layout);
    Status remove(std::int32_t id);

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
