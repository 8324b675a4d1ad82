#include "data/FileMaintenance.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>

#include "data/Database.h"
#include "data/FileLock.h"
#include "data/FileSalvage.h"
#include "data/LayoutVersion.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "data/StoreException.h"
#include "data/StoreFailure.h"

namespace tarvo {

namespace {

constexpr const char* kMissingFileText = "Error 2 : File Not Found";

std::int64_t countRecords(Database& db, DataFile file) {
    return db.scalar("SELECT count(*) FROM main." + Schema::tableName(file));
}

std::vector<std::string> existingColumns(Database& db, const std::string& schema,
                                         const std::string& table) {
    std::vector<std::string> names;
    auto info = db.prepare("PRAGMA " + schema + ".table_info(" + table + ")");
    while (info->step())
        names.push_back(info->text(1));
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text;
}

void removeWithJournal(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::path journal = file;
    journal += "-journal";
    std::filesystem::remove(journal, ec);
}

// Holds the exclusive lock for the length of an operation.
class ExclusiveUse {
  public:
    explicit ExclusiveUse(const std::filesystem::path& file) {
        acquired_ = lock_.acquire(file, FileLock::Mode::Exclusive);
    }
    bool acquired() const { return acquired_; }
    FileError error() const { return FileError::accessDenied(lock_.errorText()); }

  private:
    FileLock lock_;
    bool acquired_ = false;
};

std::string fixNote(const std::string& label, const SalvageOutcome& outcome) {
    std::string note;
    if (outcome.kept == 0 && (outcome.damaged || outcome.unreadable > 0)) {
        note = "Nothing could be recovered from the " + label + " file: it now holds no records.";
    } else if (outcome.damaged) {
        note = "The " + label + " file was damaged: kept " + std::to_string(outcome.kept) +
               " records, " + std::to_string(outcome.unreadable) + " could not be read.";
    } else {
        note = "The " + label + " file was not damaged: kept all " + std::to_string(outcome.kept) +
               " records.";
    }
    if (outcome.damaged && outcome.kept == 0 && outcome.unreadable > 0)
        note += " " + std::to_string(outcome.unreadable) + " records could not be read.";
    if (!outcome.lostBoards.empty()) {
        std::set<std::int32_t> events;
        for (const auto& board : outcome.lostBoards)
            events.insert(board.first);
        std::string list;
        for (std::int32_t event : events)
            list += (list.empty() ? "" : ", ") + std::to_string(event);
        note += "|The deals of " + std::to_string(outcome.lostBoards.size()) +
                " boards were lost (events " + list +
                "); those events are marked and are not dealt afresh without asking.";
    }
    if (!outcome.eventsMaybeLost.empty()) {
        std::string list;
        for (std::int32_t event : outcome.eventsMaybeLost)
            list += (list.empty() ? "" : ", ") + std::to_string(event);
        note += "|Which boards events " + list +
                " had could not be told (the pages that would tell were lost too): they are "
                "marked and are not dealt afresh without asking.";
    }
    if (!outcome.recoveredEvents.empty())
        note += "|" + std::to_string(outcome.recoveredEvents.size()) +
                " events were recreated for boards that had lost theirs (\"Recovered event N\", "
                "category \"Imported\").";
    return note;
}

// A row whose file could not be read: a one-character mark and the error text.
FileReport errorRow(std::string text) {
    FileReport row;
    row.records.assign(1, '!');
    row.diskName = std::move(text);
    return row;
}

}  // namespace

namespace {
struct ActionEntry {
    MaintenanceAction action;
    std::string_view name;
    Result<FileReport> (FileMaintenance::*run)(DataFile);
};

constexpr std::array<ActionEntry, 7> kActionNames{{
    {MaintenanceAction::Build, "Build", &FileMaintenance::build},
    {MaintenanceAction::Pack, "Pack", &FileMaintenance::pack},
    {MaintenanceAction::Release, "Release", &FileMaintenance::release},
    {MaintenanceAction::Fix, "Fix", &FileMaintenance::fix},
    {MaintenanceAction::Freshen, "Freshen", &FileMaintenance::freshen},
    {MaintenanceAction::Info, "Info", &FileMaintenance::info},
    {MaintenanceAction::Create, "Create", &FileMaintenance::create},
}};
}  // namespace

std::string FileMaintenance::actionName(MaintenanceAction action) {
    for (const auto& entry : kActionNames)
        if (entry.action == action)
            return std::string(entry.name);
    return {};
}

bool FileMaintenance::parseAction(const std::string& text, MaintenanceAction& action) {
    for (const auto& entry : kActionNames) {
        if (std::equal(entry.name.begin(), entry.name.end(), text.begin(), text.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            action = entry.action;
            return true;
        }
    }
    return false;
}

Result<FileReport> FileMaintenance::run(MaintenanceAction action, DataFile file) {
    for (const auto& entry : kActionNames)
        if (entry.action == action)
            return (this->*entry.run)(file);
    return info(file);
}

Result<FileReport> FileMaintenance::info(DataFile file) {
    FileReport row;
    std::filesystem::path path = pathOf(file);
    if (!std::filesystem::exists(path))
        return errorRow(kMissingFileText);
    try {
        // Read-write, so that an interrupted write is rolled back rather than refused.
        Database db(path);
        row.records = std::to_string(countRecords(db, file));
        row.diskName = std::filesystem::absolute(path).string();
    } catch (const StoreException& e) {
        return errorRow("Error " + std::to_string(e.code()) + " : " + e.what());
    }
    return row;
}

Result<FileReport> FileMaintenance::create(DataFile file) {
    // A new Hand file in place of one that was lost would pass the events' lost deals off as
    // never made: it is made by Fix, which marks them.
    if (file == DataFile::Hand && Store::handFileVanished(folder_))
        return fix(file);
    std::filesystem::path path = pathOf(file);
    if (!std::filesystem::exists(path)) {
        try {
            Database db(path);
            db.execute(Schema::createSql(file, "main"));
        } catch (const StoreException& e) {
            return errorRow("Error " + std::to_string(e.code()) + " : " + e.what());
        }
    }
    return info(file);
}

Result<FileReport> FileMaintenance::exclusively(DataFile file,
                                                const std::function<void(Database&)>& work) {
    std::filesystem::path path = pathOf(file);
    if (!std::filesystem::exists(path))
        return FileReport{};
    ExclusiveUse use(path);
    if (!use.acquired())
        return use.error();
    try {
        Database db(path);
        work(db);
        return FileReport{std::to_string(countRecords(db, file)),
                          std::filesystem::absolute(path).string(), "", 0};
    } catch (const StoreException& e) {
        return storeFailure(folder_, file, e);
    }
}

Result<FileReport> FileMaintenance::build(DataFile file) {
    return exclusively(file, [&](Database& db) {
        std::vector<std::string> keys;
        auto list =
            db.prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (list->step())
            keys.push_back(list->text(0));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string key = std::string(dataFileInfo(file).prefix) + ":" + keys[i];
            if (!report("Building File  Key : " + key, static_cast<int>(i * 100 / keys.size())))
                break;
            db.execute("REINDEX main." + keys[i]);
        }
        report("Building File", 100);
    });
}

Result<FileReport> FileMaintenance::pack(DataFile file) {
    return exclusively(file, [&](Database& db) {
        report("Packing File", 0);
        db.execute("VACUUM");
        report("Packing File", 100);
    });
}

Result<FileReport> FileMaintenance::release(DataFile file) {
    std::filesystem::path path = pathOf(file);
    if (!std::filesystem::exists(path))
        return FileReport{};
    ExclusiveUse use(path);
    if (!use.acquired())
        return use.error();
    try {
        // SQLite holds no records between transactions: reading the file through is enough.
        Database db(path);
        std::int64_t total = countRecords(db, file);
        auto rows = db.prepare("SELECT rowid FROM main." + Schema::tableName(file));
        std::int64_t read = 0;
        while (rows->step()) {
            ++read;
            if (!report("Releasing Records",
                        static_cast<int>(read * 100 / std::max<std::int64_t>(total, 1))))
                break;
        }
        return FileReport{std::to_string(total), std::filesystem::absolute(path).string(), "", 0};
    } catch (const StoreException& e) {
        return storeFailure(folder_, file, e);
    }
}

std::int64_t FileMaintenance::copyRecords(DataFile file, const std::filesystem::path& source,
                                          const std::filesystem::path& target) {
    removeWithJournal(target);
    Database db(target);
    db.execute(Schema::createSql(file, "main"));
    std::string table = Schema::tableName(file);
    db.attach(source, "old");
    std::vector<std::string> old = existingColumns(db, "old", table);
    std::vector<std::string> common;
    for (const auto& name : Schema::columns(file))
        if (std::find(old.begin(), old.end(), name) != old.end())
            common.push_back(name);
    db.execute("BEGIN");
    if (!common.empty()) {
        std::string columns = joined(common);
        db.execute("INSERT INTO main." + table + " (rowid, " + columns + ") SELECT rowid, " +
                   columns + " FROM old." + table);
    }
    FileSalvage::copyOtherTables(db, {table});
    db.execute("COMMIT");
    db.execute("DETACH DATABASE old");
    return db.scalar("SELECT count(*) FROM main." + table);
}

Status FileMaintenance::swapIn(DataFile file, const std::filesystem::path& fresh) {
    std::filesystem::path path = pathOf(file);
    std::error_code ec;
    std::filesystem::remove(path.string() + "-journal", ec);
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
        removeWithJournal(fresh);
        return FileError::storage("The new " + std::string(dataFileInfo(file).label) +
                                  " file cannot be put in place: " + ec.message());
    }
    return success();
}

std::vector<std::filesystem::path> FileMaintenance::damagedCopies(DataFile file) const {
    std::vector<std::filesystem::path> copies;
    for (int n = 1;; ++n) {
        auto copy = folder_ / (diskName(file) + ".damaged." + std::to_string(n));
        if (!std::filesystem::exists(copy))
            break;
        copies.push_back(copy);
    }
    return copies;
}

std::filesystem::path FileMaintenance::nextDamagedCopy(DataFile file) const {
    return folder_ /
           (diskName(file) + ".damaged." + std::to_string(damagedCopies(file).size() + 1));
}

Result<FileReport> FileMaintenance::fix(DataFile file) {
    std::filesystem::path path = pathOf(file);
    const std::string label(dataFileInfo(file).label);
    ExclusiveUse use(path);
    if (!use.acquired())
        return use.error();
    // A newer layout is not damage: salvaging it would drop the columns this version lacks.
    if (auto newer = refuseNewerLayout(file, path); !newer)
        return newer.error();
    std::filesystem::path fresh = path;
    fresh += ".new";
    try {
        report("Fixing File", 0);
        FileSalvage salvage(file, path, [&](int percent) { report("Fixing File", percent); });
        if (!salvage.read()) {
            // Kept before anything is written, and never over an earlier copy.
            std::error_code ec;
            std::filesystem::copy_file(path, nextDamagedCopy(file), ec);
            if (ec)
                return FileError::storage("The damaged " + label +
                                          " file cannot be kept: " + ec.message());
        }
        SalvageOutcome outcome = salvage.write(fresh, folder_);
        if (auto swapped = swapIn(file, fresh); !swapped)
            return swapped.error();
        report("Fixing File", 100);
        FileReport row{std::to_string(outcome.kept), std::filesystem::absolute(path).string(),
                       fixNote(label, outcome), outcome.unreadable};
        return row;
    } catch (const StoreException& e) {
        removeWithJournal(fresh);
        return storeFailure(folder_, file, e);
    }
}

Result<FileReport> FileMaintenance::freshen(DataFile file) {
    std::filesystem::path path = pathOf(file);
    if (!std::filesystem::exists(path))
        return create(file);
    ExclusiveUse use(path);
    if (!use.acquired())
        return use.error();
    if (auto newer = refuseNewerLayout(file, path); !newer)
        return newer.error();
    std::filesystem::path fresh = path;
    fresh += ".new";
    try {
        report("Copying Records", 0);
        copyRecords(file, path, fresh);
        if (auto swapped = swapIn(file, fresh); !swapped)
            return swapped.error();
        report("Copying Records", 100);
    } catch (const StoreException& e) {
        removeWithJournal(fresh);
        return storeFailure(folder_, file, e);
    }
    return info(file);
}

}  // namespace tarvo
