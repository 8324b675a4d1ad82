#include "data/HandTable.h"

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Hand;

// Text columns after event, ok, number in record order.
std::vector<std::string Hand::*> textFields() {
    return {&Hand::dealer, &Hand::vul,  &Hand::ns,       &Hand::nh,       &Hand::nd,
            &Hand::nc,     &Hand::ss,   &Hand::sh,       &Hand::sd,       &Hand::sc,
            &Hand::ws,     &Hand::wh,   &Hand::wd,       &Hand::wc,       &Hand::es,
            &Hand::eh,     &Hand::ed,   &Hand::ec,       &Hand::north,    &Hand::south,
            &Hand::west,   &Hand::east, &Hand::altNorth, &Hand::altSouth, &Hand::altWest,
            &Hand::altEast};
}

void bindHand(Statement& s, const Hand& h) {
    s.bind(1, h.event).bind(2, h.ok).bind(3, h.number);
    int index = 4;
    for (auto field : textFields())
        s.bind(index++, h.*field);
}

Hand readHand(const Statement& s) {
    Hand h;
    h.event = static_cast<std::int32_t>(s.integer(0));
    h.ok = s.text(1);
    h.number = static_cast<std::int32_t>(s.integer(2));
    int column = 3;
    for (auto field : textFields())
        h.*field = s.text(column++);
    return h;
}

std::optional<Hand> one(Database& db, const std::string& condition, std::int32_t event,
                        std::int32_t number) {
    return queryOne<Hand>(
        db, selectSql(kFile) + " WHERE " + condition,
        [&](Statement& s) { s.bind(1, event).bind(2, number); }, readHand);
}

}  // namespace

std::optional<Hand> HandTable::fetch(std::int32_t event, std::int32_t number) const {
    return one(db_, "event = ?1 AND number = ?2", event, number);
}

std::optional<Hand> HandTable::next(std::int32_t event, std::int32_t number) const {
    return one(db_, "event = ?1 AND number > ?2 ORDER BY number LIMIT 1", event, number);
}

std::optional<Hand> HandTable::previous(std::int32_t event, std::int32_t number) const {
    return one(db_, "event = ?1 AND number < ?2 ORDER BY number DESC LIMIT 1", event, number);
}

std::optional<Hand> HandTable::first(std::int32_t event) const {
    return one(db_, "event = ?1 AND number > ?2 ORDER BY number LIMIT 1", event, -1000);
}

std::optional<Hand> HandTable::last(std::int32_t event) const {
    return one(db_, "event = ?1 AND number < ?2 ORDER BY number DESC LIMIT 1", event, 1000);
}

std::vector<Hand> HandTable::ofEvent(std::int32_t event) const {
    return queryAll<Hand>(
        db_, selectSql(kFile) + " WHERE event = ?1 ORDER BY number",
        [&](Statement& s) { s.bind(1, event); }, readHand);
}

std::int64_t HandTable::countOfEvent(std::int32_t event) const {
    auto statement =
        db_.prepare("SELECT count(*) FROM " + qualifiedTable(kFile) + " WHERE event = ?1");
    statement->bind(1, event);
    return statement->step() ? statement->integer(0) : 0;
}

std::int64_t HandTable::count() const {
    return countRows(db_, kFile);
}

Result<Hand> HandTable::insert(Hand hand) {
    auto insertStatement = db_.prepare(insertSql(kFile));
    if (hand.number != 0) {
        auto stored = guarded<Hand>(kFile, [&] {
            bindHand(*insertStatement, hand);
            insertStatement->execute();
            return hand;
        });
        if (stored)
            notifier_.notify(kFile);
        return stored;
    }
    auto number = insertAutoNumbered(
        kFile,
        [&] {
            auto last = this->last(hand.event);
            return static_cast<std::int64_t>(last ? last->number + 1 : 1);
        },
        [&](std::int64_t n) {
            hand.number = static_cast<std::int32_t>(n);
            insertStatement->reset();
            bindHand(*insertStatement, hand);
            insertStatement->execute();
        });
    if (!number)
        return number.error();
    notifier_.notify(kFile);
    return hand;
}

Status HandTable::insertAll(const std::vector<Hand>& hands) {
    auto status = insertRows(db_, kFile, hands.size(),
                             [&](Statement& s, std::size_t i) { bindHand(s, hands[i]); });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Status HandTable::update(const Hand& hand) {
    auto status = updateOne(db_, kFile, "event = ?30 AND number = ?31", [&](Statement& s) {
        bindHand(s, hand);
        s.bind(30, hand.event).bind(31, hand.number);
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

static std::string lostBoardsTable() {
    return std::string(dataFileInfo(kFile).schema) + "." + Schema::kLostBoardsTable;
}

std::vector<std::int32_t> HandTable::lostBoards(std::int32_t event) const {
    return queryAll<std::int32_t>(
        db_, "SELECT DISTINCT number FROM " + lostBoardsTable() + " WHERE event = ?1 ORDER BY number",
        [&](Statement& s) { s.bind(1, event); },
        [](const Statement& s) { return static_cast<std::int32_t>(s.integer(0)); });
}

Status HandTable::clearLostBoards(std::int32_t event) {
    return guarded<Done>(kFile, [&] {
        auto statement = db_.prepare("DELETE FROM " + lostBoardsTable() + " WHERE event = ?1");
        statement->bind(1, event).execute();
        return Done{};
    });
}

Status HandTable::removeOfEvent(std::int32_t event) {
    auto status = guarded<Done>(kFile, [&] {
        Transaction transaction(db_);
        auto statement = db_.prepare("DELETE FROM " + qualifiedTable(kFile) + " WHERE event = ?1");
        statement->bind(1, event).execute();
        auto marks = db_.prepare("DELETE FROM " + lostBoardsTable() + " WHERE event = ?1");
        marks->bind(1, event).execute();
        commitOrThrow(transaction);
        return Done{};
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

}  // namespace tarvo
