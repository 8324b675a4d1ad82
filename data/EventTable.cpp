#include "data/EventTable.h"

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Events;

void bindEvent(Statement& s, const Event& e) {
    s.bind(1, e.category)
        .bind(2, e.event)
        .bind(3, e.name)
        .bind(4, e.boards)
        .bind(5, e.description)
        .bind(6, e.sponsor)
        .bind(7, e.date)
        .bind(8, e.fileName);
}

Event readEvent(const Statement& s) {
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

}  // namespace

std::optional<Event> EventTable::fetch(std::int32_t number) const {
    return queryOne<Event>(
        db_, selectSql(kFile) + " WHERE event = ?1 AND event <> 0",
        [&](Statement& s) { s.bind(1, number); }, readEvent);
}

std::optional<Event> EventTable::fetchByName(std::string_view name) const {
    return queryOne<Event>(
        db_, selectSql(kFile) + " WHERE name = ?1 COLLATE NOCASE AND name <> ''",
        [&](Statement& s) { s.bind(1, name); }, readEvent);
}

std::optional<Event> EventTable::last() const {
    return queryOne<Event>(db_, selectSql(kFile) + " WHERE event <> 0 ORDER BY event DESC LIMIT 1",
                           nullptr, readEvent);
}

std::vector<Event> EventTable::byName() const {
    return queryAll<Event>(
        db_, selectSql(kFile) + " WHERE name <> '' ORDER BY name COLLATE NOCASE, rowid", nullptr,
        readEvent);
}

std::vector<Event> EventTable::byNumber() const {
    return queryAll<Event>(db_, selectSql(kFile) + " WHERE event <> 0 ORDER BY event", nullptr,
                           readEvent);
}

std::vector<Event> EventTable::byCategoryDate(std::int32_t category) const {
    return queryAll<Event>(
        db_,
        selectSql(kFile) +
            " WHERE category = ?1 AND (category <> 0 OR date <> 0) ORDER BY date, rowid",
        [&](Statement& s) { s.bind(1, category); }, readEvent);
}

std::int64_t EventTable::count() const {
    return countRows(db_, kFile);
}

Result<Event> EventTable::insert(Event event) {
    auto statement = db_.prepare(insertSql(kFile));
    auto number = insertNumbered(db_, kFile, event.event, "event", [&](std::int64_t n) {
        event.event = static_cast<std::int32_t>(n);
        statement->reset();
        bindEvent(*statement, event);
        statement->execute();
    });
    if (!number)
        return number.error();
    notifier_.notify(kFile);
    return event;
}

Status EventTable::update(const Event& event) {
    auto status = updateOne(db_, kFile, "event = ?9", [&](Statement& s) {
        bindEvent(s, event);
        s.bind(9, event.event);
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Status EventTable::remove(std::int32_t number) {
    try {
        Transaction transaction(db_);
        auto hands =
            db_.prepare("DELETE FROM " + qualifiedTable(DataFile::Hand) + " WHERE event = ?1");
        hands->bind(1, number).execute();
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
