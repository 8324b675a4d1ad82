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

// The `Events` file: keys EVE:K_Event (unique, auto-numbered), EVE:K_Name (unique),
// EVE:K_CatDate. Deleting an event deletes its hands with it.
//
// Names are keys as NameKey defines them: stored without trailing blanks, unique without
// regard to case (accented letters included). A name, description or sponsor holding a tab,
// line break or other control character is refused ("Invalid Entry"), as is an empty name.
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

    // The update for a window or anyone holding a record read earlier: `before` is the record
    // as read, `after` as edited. Only the fields changed from `before` are written, over the
    // record as it is stored now, in one transaction; another user's change to other fields
    // is kept. A field that another user changed meanwhile as well is refused with a
    // "Record Changed" error (FileErrorKind::Conflict) and nothing is written. Returns the
    // record as now stored.
    //     Event read = *events.fetch(7);  Event edited = read;  edited.boards = 28;
    //     auto stored = events.update(read, edited);
    Result<Event> update(const Event& before, const Event& after);
    // Overwrites the whole record with `event` (for a record this caller has just read in the
    // same transaction). Prefer update(before, after) in windows.
    Status update(const Event& event);
    Status remove(std::int32_t number);  // with all of its hands, atomically

  private:
    Status checkName(const Event& event) const;

    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
