#include "data/AnalysisTable.h"

#include "data/ChangeNotifier.h"
#include "data/Database.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {
constexpr DataFile kFile = DataFile::Hand;

std::string table() {
    return std::string(dataFileInfo(kFile).schema) + ".Analysis";
}

BoardAnalysis readAnalysis(const Statement& s) {
    BoardAnalysis a;
    a.event = static_cast<std::int32_t>(s.integer(0));
    a.number = static_cast<std::int32_t>(s.integer(1));
    a.deal = s.text(2);
    a.tricks = s.text(3);
    a.parScore = static_cast<std::int32_t>(s.integer(4));
    a.parContracts = s.text(5);
    return a;
}
}  // namespace

void AnalysisTable::createIn(Database& db) {
    try {
        db.execute("CREATE TABLE IF NOT EXISTS " + table() +
                   " (event INTEGER NOT NULL, number INTEGER NOT NULL, deal TEXT NOT NULL,"
                   " tricks TEXT NOT NULL CHECK(length(tricks) = 20), parscore INTEGER NOT NULL,"
                   " parcontracts TEXT NOT NULL, PRIMARY KEY (event, number))");
    } catch (const StoreException&) {
        // A read-only folder: results are then solved but not kept.
    }
}

std::vector<BoardAnalysis> AnalysisTable::ofEvent(std::int32_t event) const {
    try {
        return queryAll<BoardAnalysis>(
            db_,
            "SELECT event, number, deal, tricks, parscore, parcontracts FROM " + table() +
                " WHERE event = ?1 ORDER BY number",
            [&](Statement& s) { s.bind(1, event); }, readAnalysis);
    } catch (const StoreException&) {
        return {};  // no table (a damaged Hand file): nothing is known
    }
}

std::int64_t AnalysisTable::countOfEvent(std::int32_t event) const {
    return static_cast<std::int64_t>(ofEvent(event).size());
}

Status AnalysisTable::storeAll(const std::vector<BoardAnalysis>& results) {
    auto status = guarded<Done>(kFile, [&] {
        Transaction transaction(db_);
        auto statement = db_.prepare("INSERT OR REPLACE INTO " + table() +
                                     " (event, number, deal, tricks, parscore, parcontracts)"
                                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (const BoardAnalysis& a : results) {
            statement->reset();
            statement->bind(1, a.event)
                .bind(2, a.number)
                .bind(3, a.deal)
                .bind(4, a.tricks)
                .bind(5, a.parScore)
                .bind(6, a.parContracts);
            statement->execute();
        }
        commitOrThrow(transaction);
        return Done{};
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Status AnalysisTable::removeOfEvent(std::int32_t event) {
    return guarded<Done>(kFile, [&] {
        auto statement = db_.prepare("DELETE FROM " + table() + " WHERE event = ?1");
        statement->bind(1, event).execute();
        return Done{};
    });
}

}  // namespace tarvo
