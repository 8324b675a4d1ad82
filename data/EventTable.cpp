#include "data/EventTable.h"

#include "data/ChangeNotifier.h"
#include "data/NameKey.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Events;

template <typename Binder>
void bindEvent(Binder& s, const Event& e) {
    s.bind(1, e.category)
        .bind(2, e.event)
        .bind(3, e.name)
        .bind(4, e.boards)
        .bind(5, e.description)
        .bind(6, e.sponsor)
        .bind(7, e.date)
        .bind(8, e.fileName);
}

template <typename Reader>
Event readEvent(const Reader& s) {
    Event e;
    e.category = static_cast<std::int32_t>(s.integer(0));
    e.event = static_cast<std::int32_t>(s.integer(1));
    e.name = s.text(2);
    e.boards = static_cast<std::int32_t>(s.integer(3));
    e.description = s.text(4);
    e.sponsor = s.text(5);
    e.date = static_cast<std::int32_t>(s.integer(6));
    e.fileName = s.text(7);
    return e;
}

Event normalized(Event e) {
    e.name = NameKey::trimmed(e.name);
    e.description = NameKey::trimmed(e.description);
    e.sponsor = NameKey::trimmed(e.sponsor);
    e.fileName = NameKey::trimmed(e.fileName);
    return e;
}

}  // namespace

Status EventTable::checkName(const Event& event) const {
    for (auto [text, what] :
         {std::pair{&event.name, "event name"}, std::pair{&event.description, "description"},
          std::pair{&event.sponsor, "sponsor"}}) {
        if (auto refused = NameKey::refusal(*text, what))
            return FileError::invalidValue(*refused);
    }
    if (event.name.empty())
        return success();
    auto clash = db_.prepare("SELECT count(*) FROM " + qualifiedTable(kFile) +
                             " WHERE name <> '' AND tarvo_fold(name) = ?1 AND event <> ?2");
    clash->bind(1, NameKey::folded(event.name)).bind(2, event.event);
    if (clash->step() && clash->integer(0) > 0)
        return FileError::duplicateKey("EVE:K_Name");
    return success();
}

std::optional<Event> EventTable::fetch(std::int32_t number) const {
    return queryOne<Event>(
        db_, selectSql(kFile) + " WHERE event = ?1 AND event <> 0",
        [&](Statement& s) { s.bind(1, number); }, readEvent<Statement>);
}

std::optional<Event> EventTable::fetchByName(std::string_view name) const {
    return queryOne<Event>(
        db_, selectSql(kFile) + " WHERE name <> '' AND tarvo_fold(name) = ?1 LIMIT 1",
        [&](Statement& s) { s.bind(1, NameKey::folded(name)); }, readEvent<Statement>);
}

std::optional<Event> EventTable::last() const {
    return queryOne<Event>(db_, selectSql(kFile) + " WHERE event <> 0 ORDER BY event DESC LIMIT 1",
                           nullptr, readEvent<Statement>);
}

std::vector<Event> EventTable::byName() const {
    return queryAll<Event>(db_,
                           selectSql(kFile) + " WHERE name <> '' ORDER BY tarvo_fold(name), rowid",
                           nullptr, readEvent<Statement>);
}

std::vector<Event> EventTable::byNumber() const {
    return queryAll<Event>(db_, selectSql(kFile) + " WHERE event <> 0 ORDER BY event", nullptr,
                           readEvent<Statement>);
}

std::vector<Event> EventTable::byCategoryDate(std::int32_t category) const {
    return queryAll<Event>(
        db_,
        selectSql(kFile) +
            " WHERE category = ?1 AND (category <> 0 OR date <> 0) ORDER BY date, rowid",
        [&](Statement& s) { s.bind(1, category); }, readEvent<Statement>);
}

std::int64_t EventTable::count() const {
    return countRows(db_, kFile);
}

Result<Event> EventTable::insert(Event event) {
    event = normalized(std::move(event));
    try {
        Transaction transaction(db_);
        if (auto checked = checkName(event); !checked)
            return checked.error();
        auto statement = db_.prepare(insertSql(kFile));
        auto number = insertNumbered(db_, kFile, event.event, "event", [&](std::int64_t n) {
            event.event = static_cast<std::int32_t>(n);
            statement->reset();
            bindEvent(*statement, event);
            statement->execute();
        });
        if (!number)
            return number.error();
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
    } catch (const StoreException& e) {
        return toFileError(kFile, e);
    }
    notifier_.notify(kFile);
    return event;
}

Status EventTable::update(const Event& edited) {
    Event event = normalized(edited);
    auto status = updateOneChecked(
        db_, kFile, [&] { return checkName(event); }, "event = ?9",
        [&](Statement& s) {
            bindEvent(s, event);
            s.bind(9, event.event);
        });
    if (!status)
        return status;
    notifier_.notify(kFile);
    return success();
}

Result<Event> EventTable::update(const Event& before, const Event& after) {
    if (before.event != after.event)
        return FileError::invalidValue("The event number of a stored event cannot be changed.");
    return updateChanged<Event>(
        db_, kFile, normalized(before), normalized(after), [&] { return fetch(before.event); },
        [](ValueCollector& c, const Event& e) { bindEvent(c, e); },
        [](const ValueReader& r) { return readEvent(r); },
        [&](const Event& merged) { return update(merged); });
}

Status EventTable::remove(std::int32_t number) {
    try {
        Transaction transaction(db_);
        auto hands =
            db_.prepare("DELETE FROM " + qualifiedTable(DataFile::Hand) + " WHERE event = ?1");
        hands->bind(1, number).execute();
        auto marks = db_.prepare("DELETE FROM " + std::string(dataFileInfo(DataFile::Hand).schema) +
                                 "." + Schema::kLostBoardsTable + " WHERE event = ?1");
        marks->bind(1, number).execute();
        auto event = db_.prepare("DELETE FROM " + qualifiedTable(kFile) + " WHERE event = ?1");
        event->bind(1, number).execute();
        if (db_.changes() == 0)
            return FileError::notFound("Event " + std::to_string(number) + " is not on file.");
        if (auto committed = transaction.commit(); !committed)
            return FileError::notDeleted(committed.error().text, "Events");
    } catch (const StoreException& e) {
        return FileError::notDeleted(e.what(), "Events");
    }
    notifier_.notify(DataFile::Hand);
    notifier_.notify(kFile);
    return success();
}

}  // namespace tarvo
