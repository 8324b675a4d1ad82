#include "data/DealHistoryTable.h"

#include "data/ChangeNotifier.h"
#include "data/Database.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {
constexpr DataFile kFile = DataFile::Hand;

std::string sets() {
    return std::string(dataFileInfo(kFile).schema) + ".DealSets";
}
std::string prints() {
    return std::string(dataFileInfo(kFile).schema) + ".Fingerprints";
}

constexpr const char* kSetColumns = "s.id, s.event, s.eventname, s.eventdate, s.origin, s.recorded";

DealSetRecord readSet(const Statement& s) {
    DealSetRecord r;
    r.id = s.integer(0);
    r.event = static_cast<std::int32_t>(s.integer(1));
    r.eventName = s.text(2);
    r.eventDate = static_cast<std::int32_t>(s.integer(3));
    r.origin = s.text(4);
    r.recorded = static_cast<std::int32_t>(s.integer(5));
    return r;
}
}  // namespace

void DealHistoryTable::createIn(Database& db) {
    const std::string schema(dataFileInfo(kFile).schema);
    try {
        db.execute("CREATE TABLE IF NOT EXISTS " + sets() +
                   " (id INTEGER PRIMARY KEY AUTOINCREMENT, event INTEGER NOT NULL,"
                   " eventname TEXT NOT NULL, eventdate INTEGER NOT NULL, origin TEXT NOT NULL,"
                   " recorded INTEGER NOT NULL)");
        db.execute("CREATE TABLE IF NOT EXISTS " + prints() +
                   " (setid INTEGER NOT NULL, board INTEGER NOT NULL,"
                   " fingerprint TEXT NOT NULL CHECK(length(fingerprint) = 26))");
        // Only the fingerprint is a key: an index of two integers would look like the Hand
        // file's own key to a repair that reads the pages one by one.
        db.execute("CREATE INDEX IF NOT EXISTS " + schema +
                   ".K_Fingerprint ON Fingerprints(fingerprint)");
    } catch (const StoreException&) {
        // A read-only folder: nothing new is recorded there.
    }
}

Result<std::int64_t> DealHistoryTable::record(const DealSetRecord& set,
                                              const std::vector<BoardPrint>& boards) {
    auto id = guarded<std::int64_t>(kFile, [&] {
        Transaction transaction(db_);
        db_.prepare("INSERT INTO " + sets() +
                    " (event, eventname, eventdate, origin, recorded) VALUES (?1, ?2, ?3, ?4, ?5)")
            ->bind(1, set.event)
            .bind(2, set.eventName)
            .bind(3, set.eventDate)
            .bind(4, set.origin)
            .bind(5, set.recorded)
            .execute();
        const std::int64_t made = db_.scalar("SELECT last_insert_rowid()");
        auto insert = db_.prepare("INSERT INTO " + prints() +
                                  " (setid, board, fingerprint) VALUES (?1, ?2, ?3)");
        for (const BoardPrint& board : boards) {
            insert->reset();
            insert->bind(1, made).bind(2, board.board).bind(3, board.fingerprint);
            insert->execute();
        }
        commitOrThrow(transaction);
        return made;
    });
    if (id)
        notifier_.notify(kFile);
    return id;
}

std::optional<DealSetRecord> DealHistoryTable::latestOf(std::int32_t event) const {
    try {
        return queryOne<DealSetRecord>(
            db_,
            std::string("SELECT ") + kSetColumns + " FROM " + sets() +
                " s WHERE s.event = ?1 ORDER BY s.id DESC LIMIT 1",
            [&](Statement& s) { s.bind(1, event); }, readSet);
    } catch (const StoreException&) {
        return std::nullopt;
    }
}

std::vector<EarlierDeal> DealHistoryTable::find(const std::vector<std::string>& fingerprints,
                                                std::int64_t except) const {
    std::vector<EarlierDeal> found;
    try {
        auto query = db_.prepare(std::string("SELECT ") + kSetColumns + ", f.board FROM " +
                                 prints() + " f JOIN " + sets() +
                                 " s ON s.id = f.setid WHERE f.fingerprint = ?1 AND"
                                 " f.setid <> ?2 ORDER BY s.id, f.board");
        for (const std::string& fingerprint : fingerprints) {
            query->reset();
            query->bind(1, fingerprint).bind(2, except);
            while (query->step())
                found.push_back({fingerprint, readSet(*query),
                                 static_cast<std::int32_t>(query->integer(6))});
        }
    } catch (const StoreException&) {
        // No tables (a damaged Hand file): nothing is known.
    }
    return found;
}

std::vector<BoardPrint> DealHistoryTable::boardsOf(std::int64_t set) const {
    try {
        return queryAll<BoardPrint>(
            db_, "SELECT board, fingerprint FROM " + prints() + " WHERE setid = ?1 ORDER BY board",
            [&](Statement& s) { s.bind(1, set); },
            [](const Statement& s) {
                return BoardPrint{static_cast<std::int32_t>(s.integer(0)), s.text(1)};
            });
    } catch (const StoreException&) {
        return {};
    }
}

}  // namespace tarvo
