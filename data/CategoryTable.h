#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/Category.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `Category` file: CAT:K_ID (unique, auto-numbered), CAT:K_Desc. A category that events
// refer to cannot be deleted. A description is a name key (NameKey): stored without trailing
// blanks; an empty one, one with control characters, or one that another category has
// (without regard to case) is refused.
class CategoryTable {
  public:
    CategoryTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<Category> fetch(std::int32_t id) const;
    std::vector<Category> byDescription() const;  // CAT:K_Desc order
    std::vector<Category> byId() const;
    std::int64_t count() const;

    Result<Category> insert(Category category);  // id 0: auto-numbered
    // Writes the description over the stored record unless another user changed it since
    // `before` was read ("Record Changed"); see EventTable::update(before, after).
    Result<Category> update(const Category& before, const Category& after);
    // Overwrites the whole record.
    Status update(const Category& category);
    Status remove(std::int32_t id);

  private:
    Status check(const Category& category) const;

    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
