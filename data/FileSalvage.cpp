#include "data/FileSalvage.h"

#include <algorithm>

#include "data/Database.h"
#include "data/DayNumber.h"
#include "data/FileNameRule.h"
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

int columnOf(const std::vector<std::string>& columns, const std::string& name) {
    auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

// The highest board of each event in a Hand file, read through SQLite or, failing that, page
// by page.
std::map<std::int32_t, std::int32_t> boardsByEvent(const std::filesystem::path& handFile) {
    std::map<std::int32_t, std::int32_t> highest;
    if (!std::filesystem::exists(handFile))
        return highest;
    try {
        Database db(handFile, Database::Mode::ReadOnly);
        auto rows = db.prepare("SELECT event, max(number) FROM Hand WHERE event <> 0 GROUP BY event");
        while (rows->step())
            highest[static_cast<std::int32_t>(rows->integer(0))] =
                static_cast<std::int32_t>(rows->integer(1));
        return highest;
    } catch (const StoreException&) {
        highest.clear();
    }
    PageScanner scanner(handFile);
    for (const auto& record : scanner.tableRecords()) {
        const auto& v = record.values;
        if (v.size() != kHandWidth || !isInteger(v[0]) || !isInteger(v[2]) || v[0].integer == 0)
            continue;
        auto& board = highest[static_cast<std::int32_t>(v[0].integer)];
        board = std::max(board, static_cast<std::int32_t>(v[2].integer));
    }
    return highest;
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

bool FileSalvage::read() {
    rows_.clear();
    healthy_ = false;
    readThroughSql();
    if (!healthy_)
        readPages();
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
    brokenCells_ = scanner.brokenCells();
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
        rows_.try_emplace(record.rowid, mapped(v));
    }
    for (const auto& record : scanner.indexRecords()) {
        knownRowids_.insert(record.rowid);
        const auto& v = record.values;
        if (file_ == DataFile::Hand && v.size() == 3 && isInteger(v[0]) && isInteger(v[1]))
            knownBoards_.insert(
                {static_cast<std::int32_t>(v[0].integer), static_cast<std::int32_t>(v[1].integer)});
    }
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
            if (eventColumn >= 0 && numberColumn >= 0)
                keptBoards.insert({static_cast<std::int32_t>(row[eventColumn].integer),
                                   static_cast<std::int32_t>(row[numberColumn].integer)});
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
        lost.insert(knownBoards_.begin(), knownBoards_.end());
        if (!healthy_) {
            // An event keeps all of its boards or none: the rest of a partly kept one are lost.
            std::set<std::int32_t> touched;
            for (const auto& board : keptBoards)
                touched.insert(board.first);
            for (const auto& board : knownBoards_)
                touched.insert(board.first);
            // When whole pages are gone, an event that kept no board may have had its boards on
            // them: it is marked too, so that it is never dealt afresh without asking.
            for (const auto& [event, boards] : boardsOfEvents(folder / diskName(DataFile::Events)))
                if (touched.count(event) || lostPages_ > 0)
                    for (std::int32_t n = 1; n <= boards && n <= 999; ++n)
                        lost.insert({event, n});
        }
        auto mark = db.prepare(std::string("INSERT INTO ") + Schema::kLostBoardsTable +
                               " (event, number) VALUES (?1, ?2)");
        for (const auto& board : lost) {
            if (keptBoards.count(board))
                continue;
            mark->reset();
            mark->bind(1, board.first).bind(2, board.second).execute();
            if (!markedLost_.count(board))
                outcome.lostBoards.insert(board);
        }
        outcome.unreadable =
            std::max(outcome.unreadable, static_cast<std::int64_t>(outcome.lostBoards.size()));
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
    return outcome;
}

}  // namespace tarvo
