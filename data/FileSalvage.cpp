#include "data/FileSalvage.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "data/Database.h"
#include "data/DayNumber.h"
#include "data/FileNameRule.h"
#include "data/Hand.h"
#include "data/HandTable.h"
#include "data/Schema.h"
#include "data/StoreException.h"

namespace tarvo {

namespace {

constexpr std::size_t kHandWidth = 29;
constexpr std::size_t kLostBoardsWidth = 2;
constexpr std::int32_t kImportedCategory = 1;

bool isInteger(const StoredValue& v) {
    return v.type == StoredValue::Type::Integer;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text;
}

std::vector<std::string> existingColumns(Database& db, const std::string& schema,
                                         const std::string& table) {
    std::vector<std::string> names;
    auto info = db.prepare("PRAGMA " + schema + ".table_info(" + table + ")");
    while (info->step())
        names.push_back(info->text(1));
    return names;
}

// The Hand record a row of the Hand table holds, by column name.
Hand handOf(const std::vector<std::string>& columns, const std::vector<StoredValue>& row) {
    static const std::vector<std::pair<std::string, std::string Hand::*>> kText{
        {"ok", &Hand::ok},
        {"dealer", &Hand::dealer},
        {"vul", &Hand::vul},
        {"ns", &Hand::ns},
        {"nh", &Hand::nh},
        {"nd", &Hand::nd},
        {"nc", &Hand::nc},
        {"ss", &Hand::ss},
        {"sh", &Hand::sh},
        {"sd", &Hand::sd},
        {"sc", &Hand::sc},
        {"ws", &Hand::ws},
        {"wh", &Hand::wh},
        {"wd", &Hand::wd},
        {"wc", &Hand::wc},
        {"es", &Hand::es},
        {"eh", &Hand::eh},
        {"ed", &Hand::ed},
        {"ec", &Hand::ec},
        {"north", &Hand::north},
        {"south", &Hand::south},
        {"west", &Hand::west},
        {"east", &Hand::east},
        {"altnorth", &Hand::altNorth},
        {"altsouth", &Hand::altSouth},
        {"altwest", &Hand::altWest},
        {"alteast", &Hand::altEast}};
    Hand hand;
    for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i)
        for (const auto& [name, field] : kText)
            if (columns[i] == name)
                hand.*field = row[i].bytes;
    return hand;
}

int columnOf(const std::vector<std::string>& columns, const std::string& name) {
    auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

// How many boards each event has in a Hand file, read through SQLite or, failing that, page
// by page: a recreated event declares what it holds, whatever its boards' numbers.
std::map<std::int32_t, std::int32_t> boardsByEvent(const std::filesystem::path& handFile) {
    std::map<std::int32_t, std::int32_t> counted;
    if (!std::filesystem::exists(handFile))
        return counted;
    try {
        Database db(handFile, Database::Mode::ReadOnly);
        auto rows =
            db.prepare("SELECT event, count(DISTINCT number) FROM Hand WHERE event <> 0 GROUP BY "
                       "event");
        while (rows->step())
            counted[static_cast<std::int32_t>(rows->integer(0))] =
                static_cast<std::int32_t>(rows->integer(1));
        return counted;
    } catch (const StoreException&) {
        counted.clear();
    }
    std::map<std::int32_t, std::set<std::int64_t>> numbers;
    PageScanner scanner(handFile);
    for (const auto& record : scanner.tableRecords()) {
        const auto& v = record.values;
        if (v.size() != kHandWidth || !isInteger(v[0]) || !isInteger(v[2]) || v[0].integer == 0)
            continue;
        numbers[static_cast<std::int32_t>(v[0].integer)].insert(v[2].integer);
    }
    for (const auto& [event, boards] : numbers)
        counted[event] = static_cast<std::int32_t>(boards.size());
    return counted;
}

// EVE:BOARDS of every event of an Events file that can be read.
std::map<std::int32_t, std::int32_t> boardsOfEvents(const std::filesystem::path& eventsFile) {
    std::map<std::int32_t, std::int32_t> boards;
    try {
        Database db(eventsFile, Database::Mode::ReadOnly);
        auto rows = db.prepare("SELECT event, boards FROM Events WHERE event <> 0");
        while (rows->step())
            boards[static_cast<std::int32_t>(rows->integer(0))] =
                static_cast<std::int32_t>(rows->integer(1));
    } catch (const StoreException&) {
        boards.clear();
    }
    return boards;
}

std::int32_t importedCategory(const std::filesystem::path& categoryFile) {
    try {
        Database db(categoryFile, Database::Mode::ReadOnly);
        auto row = db.prepare(
            "SELECT id FROM Category WHERE description = 'Imported' COLLATE NOCASE ORDER BY id "
            "LIMIT 1");
        if (row->step())
            return static_cast<std::int32_t>(row->integer(0));
    } catch (const StoreException&) {
    }
    return kImportedCategory;
}

}  // namespace

void FileSalvage::copyOtherTables(Database& db, const std::vector<std::string>& skip) {
    std::vector<std::pair<std::string, std::string>> tables;
    auto list = db.prepare(
        "SELECT name, sql FROM old.sqlite_master WHERE type = 'table' AND name NOT LIKE "
        "'sqlite_%'");
    while (list->step())
        if (std::find(skip.begin(), skip.end(), list->text(0)) == skip.end())
            tables.push_back({list->text(0), list->text(1)});
    for (const auto& [name, sql] : tables) {
        if (existingColumns(db, "main", name).empty()) {
            db.execute(sql);
            auto keys = db.prepare(
                "SELECT sql FROM old.sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND "
                "sql IS NOT NULL");
            keys->bind(1, name);
            std::vector<std::string> statements;
            while (keys->step())
                statements.push_back(keys->text(0));
            for (const auto& statement : statements)
                db.execute(statement);
        }
        std::vector<std::string> old = existingColumns(db, "old", name);
        std::vector<std::string> common;
        for (const auto& column : existingColumns(db, "main", name))
            if (std::find(old.begin(), old.end(), column) != old.end())
                common.push_back(column);
        if (!common.empty())
            db.execute("INSERT INTO main." + name + " (" + joined(common) + ") SELECT " +
                       joined(common) + " FROM old." + name);
    }
}

bool FileSalvage::read() {
    rows_.clear();
    healthy_ = false;
    std::error_code ec;
    if (file_ == DataFile::Hand && (std::filesystem::file_size(source_, ec) == 0 || ec)) {
        // The whole file is gone: none of its boards can be told, every page is lost.
        lostPages_ = 1;
        columns_ = Schema::columns(file_);
        sourceWidth_ = columns_.size();
        for (std::size_t i = 0; i < columns_.size(); ++i)
            sourceIndex_.push_back(static_cast<int>(i));
        return false;
    }
    readThroughSql();
    if (!healthy_) {
        // SQLite reads a page cut short as if it ended in zeros: rows it returned from a
        // damaged file are checked like those found page by page.
        if (file_ == DataFile::Hand) {
            for (auto row = rows_.begin(); row != rows_.end();) {
                if (handOf(columns_, row->second).isConsistent()) {
                    ++row;
                } else {
                    row = rows_.erase(row);
                    ++brokenCells_;
                }
            }
        }
        readPages();
    }
    return healthy_;
}

void FileSalvage::readThroughSql() {
    const std::string table = Schema::tableName(file_);
    std::vector<std::string> source = Schema::columns(file_);
    bool complete = false;
    bool checked = false;
    try {
        // Read-write, so that SQLite rolls back the journal of an interrupted write first.
        Database db(source_);
        checked = [&] {
            auto check = db.prepare("PRAGMA quick_check");
            return check->step() && check->text(0) == "ok";
        }();
        std::vector<std::string> stored;
        auto info = db.prepare("PRAGMA table_info(" + table + ")");
        while (info->step())
            stored.push_back(info->text(1));
        if (!stored.empty())
            source = stored;
        sourceWidth_ = source.size();
        columns_.clear();
        sourceIndex_.clear();
        for (const auto& name : Schema::columns(file_)) {
            if (int at = columnOf(source, name); at >= 0) {
                columns_.push_back(name);
                sourceIndex_.push_back(at);
            }
        }
        if (file_ == DataFile::Hand) {
            try {
                auto lost = db.prepare(std::string("SELECT event, number FROM ") +
                                       Schema::kLostBoardsTable);
                while (lost->step())
                    markedLost_.insert({static_cast<std::int32_t>(lost->integer(0)),
                                        static_cast<std::int32_t>(lost->integer(1))});
            } catch (const StoreException&) {
            }
        }
        if (stored.empty()) {
            complete = checked;  // a file without the table holds no records
        } else {
            auto rows = db.prepare("SELECT rowid, " + joined(source) + " FROM " + table);
            while (rows->step()) {
                std::vector<StoredValue> values;
                for (std::size_t i = 0; i < source.size(); ++i)
                    values.push_back(rows->value(static_cast<int>(i) + 1));
                std::int64_t rowid = rows->integer(0);
                rows_[rowid] = mapped(values);
                knownRowids_.insert(rowid);
            }
            complete = true;
        }
    } catch (const StoreException&) {
        complete = false;
    }
    if (columns_.empty() && sourceWidth_ == 0) {
        columns_ = source;
        sourceWidth_ = source.size();
        for (std::size_t i = 0; i < source.size(); ++i)
            sourceIndex_.push_back(static_cast<int>(i));
    }
    healthy_ = checked && complete;
}

void FileSalvage::readPages() {
    PageScanner scanner(source_);
    brokenCells_ += scanner.brokenCells();
    lostPages_ = scanner.lostPages();
    for (const auto& record : scanner.tableRecords()) {
        const auto& v = record.values;
        if (file_ == DataFile::Hand && v.size() == kLostBoardsWidth && isInteger(v[0]) &&
            isInteger(v[1])) {
            markedLost_.insert(
                {static_cast<std::int32_t>(v[0].integer), static_cast<std::int32_t>(v[1].integer)});
            continue;
        }
        if (v.size() != sourceWidth_)
            continue;  // the schema's own records, or another table's
        knownRowids_.insert(record.rowid);
        Row row = mapped(v);
        if (file_ == DataFile::Hand && !rows_.count(record.rowid) &&
            !handOf(columns_, row).isConsistent()) {
            ++brokenCells_;  // garbage over part of the record
            continue;
        }
        rows_.try_emplace(record.rowid, std::move(row));
    }
    for (const auto& record : scanner.indexRecords()) {
        knownRowids_.insert(record.rowid);
        const auto& v = record.values;
        if (file_ == DataFile::Hand && v.size() == 3 && isInteger(v[0]) && isInteger(v[1])) {
            std::pair<std::int32_t, std::int32_t> board{static_cast<std::int32_t>(v[0].integer),
                                                        static_cast<std::int32_t>(v[1].integer)};
            knownBoards_.insert(board);
            keyRowids_[board] = record.rowid;
        }
    }
}

std::set<std::pair<std::int32_t, std::int32_t>> FileSalvage::boardsThatExisted(
    const std::set<std::pair<std::int32_t, std::int32_t>>& kept,
    const std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t>& keptRowids,
    const std::filesystem::path& eventsFile) const {
    using Board = std::pair<std::int32_t, std::int32_t>;
    std::set<Board> existed = kept;
    existed.insert(knownBoards_.begin(), knownBoards_.end());
    existed.insert(markedLost_.begin(), markedLost_.end());
    std::map<Board, std::int64_t> rowids = keyRowids_;
    rowids.insert(keptRowids.begin(), keptRowids.end());
    std::map<std::int32_t, std::set<std::int32_t>> byEvent;
    for (const Board& board : existed)
        if (board.second != HandTable::kUnknownBoards)
            byEvent[board.first].insert(board.second);
    const auto declared = boardsOfEvents(eventsFile);
    // The key lists every board still on a page, and an event holds the boards it declares:
    // otherwise part of the key went with the boards.
    bool keyShort = knownBoards_.empty() ||
                    !std::all_of(kept.begin(), kept.end(),
                                 [&](const Board& board) { return knownBoards_.count(board); });
    for (const auto& [event, numbers] : byEvent)
        if (auto found = declared.find(event);
            found != declared.end() && numbers.size() < static_cast<std::size_t>(found->second))
            keyShort = true;
    if (!keyShort)
        return existed;
    // An event of which nothing is left may have had its boards on the lost pages. Which
    // boards is not known: the event is marked as a whole.
    if (lostPages_ > 0)
        for (const auto& [event, boards] : declared)
            if (!byEvent.count(event) && boards > 0)
                existed.insert({event, HandTable::kUnknownBoards});
    for (auto& [event, numbers] : byEvent) {
        auto found = declared.find(event);
        if (found == declared.end())
            continue;
        const auto wanted = static_cast<std::size_t>(std::min(found->second, 999));
        // The boards of an event were stored together, in board order, in consecutive rows:
        // where the rows between two known boards are as many as the numbers between them,
        // those numbers existed; beyond the known run, the free rows on one side only tell
        // how far it went. Where the rows cannot tell, the event is marked as a whole.
        auto rowOf = [&](std::int32_t number) -> std::optional<std::int64_t> {
            auto found = rowids.find({event, number});
            if (found == rowids.end())
                return std::nullopt;
            return found->second;
        };
        bool untold = false;
        std::vector<std::int32_t> known(numbers.begin(), numbers.end());
        for (std::size_t i = 1; i < known.size(); ++i) {
            const std::int32_t gap = known[i] - known[i - 1] - 1;
            if (gap == 0)
                continue;
            auto low = rowOf(known[i - 1]);
            auto high = rowOf(known[i]);
            if (low && high && *high - *low - 1 == gap) {
                for (std::int32_t n = known[i - 1] + 1; n < known[i]; ++n)
                    numbers.insert(n);
            } else {
                untold = true;
            }
        }
        const std::int64_t unbounded = 1000;
        auto freeRows = [&](std::int32_t number, bool up) -> std::int64_t {
            auto row = rowOf(number);
            if (!row)
                return unbounded;
            if (up) {
                auto next = knownRowids_.upper_bound(*row);
                return next == knownRowids_.end() ? unbounded : *next - *row - 1;
            }
            auto previous = knownRowids_.lower_bound(*row);
            return previous == knownRowids_.begin() ? *row - 1 : *row - *std::prev(previous) - 1;
        };
        const std::int64_t missing =
            static_cast<std::int64_t>(wanted) - static_cast<std::int64_t>(numbers.size());
        if (missing > 0) {
            const std::int32_t lowest = *numbers.begin();
            const std::int32_t highest = *numbers.rbegin();
            const std::int64_t above = highest >= 999 ? 0 : freeRows(highest, true);
            const std::int64_t below = lowest <= 1 ? 0 : freeRows(lowest, false);
            if (below == 0 && above >= missing) {
                for (std::int64_t k = 1; k <= missing && highest + k <= 999; ++k)
                    numbers.insert(highest + static_cast<std::int32_t>(k));
            } else if (above == 0 && below >= missing) {
                for (std::int64_t k = 1; k <= missing && lowest - k >= 1; ++k)
                    numbers.insert(lowest - static_cast<std::int32_t>(k));
            } else {
                untold = true;
            }
        }
        if (untold)
            existed.insert({event, HandTable::kUnknownBoards});
        for (std::int32_t n : numbers)
            existed.insert({event, n});
    }
    return existed;
}

FileSalvage::Row FileSalvage::mapped(const std::vector<StoredValue>& values) const {
    Row row;
    for (int at : sourceIndex_)
        row.push_back(at < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(at)]
                                                           : StoredValue{});
    return row;
}

SalvageOutcome FileSalvage::write(const std::filesystem::path& target,
                                  const std::filesystem::path& folder) {
    const std::filesystem::path handFile = folder / diskName(DataFile::Hand);
    const std::filesystem::path categoryFile = folder / diskName(DataFile::Category);
    SalvageOutcome outcome;
    outcome.damaged = !healthy_;
    std::error_code ec;
    std::filesystem::remove(target, ec);
    std::filesystem::remove(target.string() + "-journal", ec);

    Database db(target);
    db.execute(Schema::createSql(file_, "main"));
    const std::string table = Schema::tableName(file_);
    db.execute("BEGIN");
    std::string placeholders = "?1";
    for (std::size_t i = 0; i < columns_.size(); ++i)
        placeholders += ", ?" + std::to_string(i + 2);
    auto insert = db.prepare("INSERT INTO " + table + " (rowid" +
                             (columns_.empty() ? "" : ", " + joined(columns_)) + ") VALUES (" +
                             placeholders + ")");
    std::set<std::int64_t> kept;
    std::set<std::int64_t> failed;
    const int eventColumn = columnOf(columns_, "event");
    const int numberColumn = columnOf(columns_, "number");
    std::set<std::int32_t> keptEvents;
    std::set<std::pair<std::int32_t, std::int32_t>> keptBoards;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> keptRowids;
    std::size_t done = 0;
    for (const auto& [rowid, row] : rows_) {
        try {
            insert->reset();
            insert->bind(1, rowid);
            for (std::size_t i = 0; i < row.size(); ++i)
                insert->bind(static_cast<int>(i) + 2, row[i]);
            insert->execute();
            kept.insert(rowid);
            if (eventColumn >= 0)
                keptEvents.insert(static_cast<std::int32_t>(row[eventColumn].integer));
            if (eventColumn >= 0 && numberColumn >= 0) {
                std::pair<std::int32_t, std::int32_t> board{
                    static_cast<std::int32_t>(row[eventColumn].integer),
                    static_cast<std::int32_t>(row[numberColumn].integer)};
                keptBoards.insert(board);
                keptRowids[board] = rowid;
            }
        } catch (const StoreException&) {
            failed.insert(rowid);  // out of range or a duplicate key: garbage, not a record
        }
        if (progress_ && ++done % 256 == 0)
            progress_(static_cast<int>(done * 100 / rows_.size()));
    }
    outcome.kept = static_cast<std::int64_t>(kept.size());

    std::set<std::int64_t> missing;
    for (std::int64_t rowid : knownRowids_)
        if (!kept.count(rowid))
            missing.insert(rowid);
    for (std::int64_t rowid : failed)
        if (knownRowids_.count(rowid))
            missing.insert(rowid);
    outcome.unreadable = static_cast<std::int64_t>(missing.size());
    if (outcome.unreadable == 0 && !healthy_)
        outcome.unreadable = brokenCells_;

    if (file_ == DataFile::Hand) {
        std::set<std::pair<std::int32_t, std::int32_t>> lost = markedLost_;
        if (!healthy_) {
            auto existed =
                boardsThatExisted(keptBoards, keptRowids, folder / diskName(DataFile::Events));
            lost.insert(existed.begin(), existed.end());
        }
        auto mark = db.prepare(std::string("INSERT INTO ") + Schema::kLostBoardsTable +
                               " (event, number) VALUES (?1, ?2)");
        for (const auto& board : lost) {
            if (keptBoards.count(board))
                continue;
            mark->reset();
            mark->bind(1, board.first).bind(2, board.second).execute();
            if (markedLost_.count(board))
                continue;
            if (board.second == HandTable::kUnknownBoards)
                outcome.eventsMaybeLost.insert(board.first);
            else
                outcome.lostBoards.insert(board);
        }
        // Boards are the records of this file: what was lost is the boards lost, no more.
        outcome.unreadable = static_cast<std::int64_t>(outcome.lostBoards.size());
    }
    if (file_ == DataFile::Events) {
        std::int32_t category = importedCategory(categoryFile);
        auto recreate = db.prepare(
            "INSERT INTO Events (category, event, name, boards, description, sponsor, date, "
            "filename) VALUES (?1, ?2, ?3, ?4, '', '', ?5, ?6)");
        for (const auto& [event, boards] : boardsByEvent(handFile)) {
            if (keptEvents.count(event) || event < 1 || event > 32767)
                continue;
            std::string name = "Recovered event " + std::to_string(event);
            for (int attempt = 1; attempt <= 3; ++attempt) {
                try {
                    recreate->reset();
                    recreate->bind(1, category).bind(2, event).bind(3, name).bind(4, boards);
                    recreate->bind(5, DayNumber::today()).bind(6, deriveFileName(name));
                    recreate->execute();
                    outcome.recoveredEvents.push_back(event);
                    break;
                } catch (const StoreException& e) {
                    if (!e.isUniqueViolation())
                        throw;
                    name = "Recovered event " + std::to_string(event) + " (" +
                           std::to_string(attempt + 1) + ")";
                }
            }
        }
    }
    db.execute("COMMIT");
    // Then the other tables of the file, when they can be read: all of them or none.
    try {
        db.attach(source_, "old");
        std::vector<std::string> skip{table, Schema::kLostBoardsTable};
        db.execute("BEGIN");
        try {
            copyOtherTables(db, skip);
            db.execute("COMMIT");
        } catch (const StoreException&) {
            db.execute("ROLLBACK");
        }
        db.execute("DETACH DATABASE old");
    } catch (const StoreException&) {
    }
    return outcome;
}

}  // namespace tarvo
