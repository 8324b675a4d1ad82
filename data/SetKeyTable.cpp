#include "data/SetKeyTable.h"

#include "data/ChangeNotifier.h"
#include "data/Database.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

#include <algorithm>

namespace tarvo {

namespace {
constexpr DataFile kFile = DataFile::Hand;
constexpr const char* kColumns =
    "id, event, eventname, key, public, made, sealed, revealed, replaced";

std::string table() {
    return std::string(dataFileInfo(kFile).schema) + ".SetKeys";
}

SetKeyRecord readKey(const Statement& s) {
    SetKeyRecord r;
    r.id = s.integer(0);
    r.event = static_cast<std::int32_t>(s.integer(1));
    r.eventName = s.text(2);
    r.key = s.text(3);
    r.publicValue = s.text(4);
    r.made = static_cast<std::int32_t>(s.integer(5));
    r.sealed = static_cast<std::int32_t>(s.integer(6));
    r.revealed = static_cast<std::int32_t>(s.integer(7));
    r.replaced = static_cast<std::int32_t>(s.integer(8));
    return r;
}
}  // namespace

void SetKeyTable::createIn(Database& db) {
    try {
        db.execute("CREATE TABLE IF NOT EXISTS " + table() +
                   " (id INTEGER PRIMARY KEY AUTOINCREMENT, event INTEGER NOT NULL,"
                   " eventname TEXT NOT NULL, key TEXT NOT NULL CHECK(length(key) = 64),"
                   " public TEXT NOT NULL DEFAULT '', made INTEGER NOT NULL,"
                   " sealed INTEGER NOT NULL DEFAULT 0, revealed INTEGER NOT NULL DEFAULT 0,"
                   " replaced INTEGER NOT NULL DEFAULT 0)");
    } catch (const StoreException&) {
        // A read-only folder: no key can be made there either.
    }
}

std::optional<SetKeyRecord> SetKeyTable::current(std::int32_t event) const {
    try {
        return queryOne<SetKeyRecord>(
            db_,
            std::string("SELECT ") + kColumns + " FROM " + table() +
                " WHERE event = ?1 AND replaced = 0 ORDER BY id DESC LIMIT 1",
            [&](Statement& s) { s.bind(1, event); }, readKey);
    } catch (const StoreException&) {
        return std::nullopt;
    }
}

std::vector<SetKeyRecord> SetKeyTable::history(std::int32_t event) const {
    try {
        return queryAll<SetKeyRecord>(
            db_,
            std::string("SELECT ") + kColumns + " FROM " + table() +
                " WHERE event = ?1 ORDER BY id",
            [&](Statement& s) { s.bind(1, event); }, readKey);
    } catch (const StoreException&) {
        return {};
    }
}

Result<std::int64_t> SetKeyTable::replace(const SetKeyRecord& fresh) {
    auto id = guarded<std::int64_t>(kFile, [&] {
        Transaction transaction(db_);
        db_.prepare("UPDATE " + table() + " SET replaced = ?2 WHERE event = ?1 AND replaced = 0")
            ->bind(1, fresh.event)
            .bind(2, std::max(fresh.made, 1))
            .execute();
        auto insert = db_.prepare(
            "INSERT INTO " + table() +
            " (event, eventname, key, public, made, sealed, revealed, replaced)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)");
        insert->bind(1, fresh.event)
            .bind(2, fresh.eventName)
            .bind(3, fresh.key)
            .bind(4, fresh.publicValue)
            .bind(5, fresh.made)
            .bind(6, fresh.sealed)
            .bind(7, fresh.revealed);
        insert->execute();
        const std::int64_t made = db_.scalar("SELECT last_insert_rowid()");
        commitOrThrow(transaction);
        return made;
    });
    if (id)
        notifier_.notify(kFile);
    return id;
}

Status SetKeyTable::update(const SetKeyRecord& record) {
    auto status = guarded<Done>(kFile, [&] {
        db_.prepare("UPDATE " + table() +
                    " SET public = ?2, sealed = ?3, revealed = ?4 WHERE id = ?1")
            ->bind(1, record.id)
            .bind(2, record.publicValue)
            .bind(3, record.sealed)
            .bind(4, record.revealed)
            .execute();
        if (db_.changes() != 1)
            throw StoreException(0, "The set key is no longer on file.");
        return Done{};
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

}  // namespace tarvo
