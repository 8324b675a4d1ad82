#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Event.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `Events` file: keys EVE:K_Event (unique, auto-numbered), EVE:K_Name (unique, no case),
// EVE:K_CatDate. Deleting an event deletes its hands with it.
class EventTable {
  public:
    EventTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<Event> fetch(std::int32_t number) const;
    std::optional<Event> fetchByName(std::string_view name) const;
    std::optional<Event> last() const;                               // highest event number
    std::vector<Event> byName() const;                               // EVE:K_Name order
    std::vector<Event> byNumber() const;                             // EVE:K_Event order
    std::vector<Event> byCategoryDate(std::int32_t category) const;  // EVE:K_CatDate order
    std::int64_t count() const;

    // Inserts; an event number of 0 is given by auto-numbering. Returns the stored record.
    Result<Event> insert(Event event);
    Status update(const Event& event);
    Status remove(std::int32_t number);  // with all of its hands, atomically

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
