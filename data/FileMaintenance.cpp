#include "data/FileMaintenance.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "data/Database.h"
#include "data/FileLock.h"
#include "data/Schema.h"
#include "data/StoreException.h"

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

std::filesystem::path FileMaintenance::damagedCopyOf(DataFile file) const {
    return folder_ / (diskName(file) + ".damaged");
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
        Database db(path, Database::Mode::ReadOnly);
        row.records = std::to_string(countRecords(db, file));
        row.diskName = std::filesystem::absolute(path).string();
    } catch (const StoreException& e) {
        return errorRow("Error " + std::to_string(e.code()) + " : " + e.what());
    }
    return row;
}

Result<FileReport> FileMaintenance::create(DataFile file) {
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
                          std::filesystem::absolute(path).string()};
    } catch (const StoreException& e) {
        return FileError::storage(e.what());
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
    try {
        // SQLite holds no records between transactions: reading the file through is enough.
        Database db(path, Database::Mode::ReadOnly);
        std::int64_t total = countRecords(db, file);
        auto rows = db.prepare("SELECT rowid FROM main." + Schema::tableName(file));
        std::int64_t read = 0;
        while (rows->step()) {
            ++read;
            if (!report("Releasing Records",
                        static_cast<int>(read * 100 / std::max<std::int64_t>(total, 1))))
                break;
        }
        return FileReport{std::to_string(total), std::filesystem::absolute(path).string()};
    } catch (const StoreException& e) {
        return FileError::storage(e.what());
    }
}

std::int64_t FileMaintenance::copyRecords(DataFile file, const std::filesystem::path& source,
                                          const std::filesystem::path& target,
                                          bool skipUnreadable) {
    removeWithJournal(target);
    Database db(target);
    db.execute(Schema::createSql(file, "main"));
    std::string table = Schema::tableName(file);
    try {
        db.attach(source, "old");
    } catch (const StoreException&) {
        if (!skipUnreadable)
            throw;
        return 0;
    }
    std::vector<std::string> current = Schema::columns(file);
    std::vector<std::string> common;
    try {
        std::vector<std::string> old = existingColumns(db, "old", table);
        for (const auto& name : current)
            if (std::find(old.begin(), old.end(), name) != old.end())
                common.push_back(name);
    } catch (const StoreException&) {
        if (!skipUnreadable)
            throw;
    }
    if (common.empty())
        return 0;
    std::string columns = joined(common);
    std::string insert =
        "INSERT INTO main." + table + " (" + columns + ") SELECT " + columns + " FROM old." + table;
    if (!skipUnreadable) {
        db.execute(insert);
        return db.scalar("SELECT count(*) FROM main." + table);
    }
    // Salvage row by row, so one unreadable page loses only the records on it.
    std::int64_t highest = 0;
    try {
        highest = db.scalar("SELECT max(rowid) FROM old." + table);
    } catch (const StoreException&) {
        return 0;
    }
    db.execute("BEGIN");
    auto copyOne = db.prepare(insert + " WHERE rowid = ?1");
    for (std::int64_t rowid = 1; rowid <= highest; ++rowid) {
        try {
            copyOne->reset();
            copyOne->bind(1, rowid).execute();
        } catch (const StoreException&) {
            // Unreadable or invalid record: left behind in the damaged copy.
        }
        if (rowid % 256 == 0)
            report("Fixing File", static_cast<int>(rowid * 100 / highest));
    }
    db.execute("COMMIT");
    db.execute("DETACH DATABASE old");
    return db.scalar("SELECT count(*) FROM main." + table);
}

Result<std::int64_t> FileMaintenance::swapInCopy(DataFile file, bool salvage,
                                                 const std::string& action) {
    std::filesystem::path path = pathOf(file);
    ExclusiveUse use(path);
    if (!use.acquired())
        return use.error();
    std::filesystem::path fresh = path;
    fresh += ".new";
    try {
        report(action, 0);
        std::int64_t copied = copyRecords(file, path, fresh, salvage);
        std::error_code ec;
        if (salvage) {
            std::filesystem::copy_file(path, damagedCopyOf(file),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) {
                removeWithJournal(fresh);
                return FileError::storage("The damaged file cannot be kept: " + ec.message());
            }
        }
        std::filesystem::rename(fresh, path, ec);
        if (ec) {
            removeWithJournal(fresh);
            return FileError::storage("The new file cannot be put in place: " + ec.message());
        }
        std::filesystem::path journal = path;
        journal += "-journal";
        std::filesystem::remove(journal, ec);
        report(action, 100);
        return copied;
    } catch (const StoreException& e) {
        removeWithJournal(fresh);
        return FileError::storage(e.what());
    }
}

Result<FileReport> FileMaintenance::fix(DataFile file) {
    auto copied = swapInCopy(file, true, "Fixing File");
    if (!copied)
        return copied.error();
    return FileReport{std::to_string(copied.value()),
                      std::filesystem::absolute(pathOf(file)).string()};
}

Result<FileReport> FileMaintenance::freshen(DataFile file) {
    if (!std::filesystem::exists(pathOf(file)))
        return create(file);
    auto copied = swapInCopy(file, false, "Copying Records");
    if (!copied)
        return copied.error();
    return info(file);
}

}  // namespace tarvo
