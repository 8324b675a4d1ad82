#include "data/Store.h"

#include <algorithm>

#include "data/ChangeNotifier.h"
#include "data/Database.h"
#include "data/FileLock.h"
#include "data/LayoutVersion.h"
#include "data/Schema.h"
#include "data/StoreException.h"
#include "data/StoreFailure.h"
#include "data/TableSupport.h"

namespace tarvo {

namespace {

enum class Health { Sound, Damaged };

// Checks one file in a connection of its own, so that damage is blamed on the file that has
// it. A file somebody else holds longer than the busy timeout is an error, not damage.
Result<Health> checkFile(const std::filesystem::path& folder, DataFile file) {
    std::filesystem::path path = folder / diskName(file);
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0)
        return Health::Sound;  // new, or emptied: it gets its tables below
    if (auto newer = refuseNewerLayout(file, path); !newer)
        return newer.error();
    try {
        Database db(path);
        auto check = db.prepare("PRAGMA quick_check");
        return check->step() && check->text(0) == "ok" ? Health::Sound : Health::Damaged;
    } catch (const StoreException& e) {
        if (isBusy(e))
            return storeFailure(folder, file, e);
        return Health::Damaged;
    }
}

// Work files that only a running maintenance may hold: the copy a killed Freshen or Fix left,
// and the journal of a file that no longer has contents to roll back into. Called with the
// shared lock held, so no maintenance is running.
void removeLeftovers(const std::filesystem::path& folder, DataFile file) {
    std::filesystem::path path = folder / diskName(file);
    std::error_code ec;
    std::filesystem::remove(path.string() + ".new", ec);
    std::filesystem::remove(path.string() + ".new-journal", ec);
    std::filesystem::path journal = path.string() + "-journal";
    if (!std::filesystem::exists(journal, ec))
        return;
    if (std::filesystem::file_size(path, ec) == 0) {
        std::filesystem::remove(journal, ec);
        return;
    }
    // A journal SQLite did not play back (a write killed before its journal was complete)
    // is stale once nobody, in this program or another, holds a lock on the file.
    try {
        Database db(path);
        db.setBusyTimeout(0);
        db.execute("BEGIN EXCLUSIVE");
        db.scalar("SELECT count(*) FROM sqlite_master");
        std::filesystem::remove(journal, ec);
        db.execute("ROLLBACK");
    } catch (const StoreException&) {
        // In use or damaged: the journal stays for its owner or for Fix.
    }
}

void createMissingTable(Database& db, DataFile file) {
    const DataFileInfo& info = dataFileInfo(file);
    auto exists = db.prepare("SELECT count(*) FROM " + std::string(info.schema) +
                             ".sqlite_master WHERE type = 'table' AND name IN (?1, ?2)");
    exists->bind(1, Schema::tableName(file)).bind(2, Schema::kLostBoardsTable);
    std::int64_t tables = exists->step() ? exists->integer(0) : 0;
    if (tables == (file == DataFile::Hand ? 2 : 1))
        return;
    db.execute("BEGIN IMMEDIATE");
    try {
        db.execute(Schema::createSql(file, info.schema));
        db.execute("COMMIT");
    } catch (const StoreException&) {
        db.execute("ROLLBACK");
        throw;
    }
}

// A damaged file's stand-in takes no change: every write to its tables fails with the text
// that says which file is damaged and how to repair it.
void refuseChanges(Database& db, const std::string& schema, const std::string& text) {
    std::vector<std::string> tables;
    auto list = db.prepare("SELECT name FROM " + schema +
                           ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (list->step())
        tables.push_back(list->text(0));
    std::string quoted;
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    for (const auto& table : tables)
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            db.execute("CREATE TEMP TRIGGER IF NOT EXISTS \"refuse_" + schema + "_" + table +
                       "_" + change + "\" BEFORE " + change + " ON " + schema + "." + table +
                       " BEGIN SELECT RAISE(ABORT, '" + quoted + "'); END");
}

// Boards whose event is not in the Events file: the Events file was lost or replaced.
bool hasOrphanedBoards(Database& db) {
    return db.scalar("SELECT EXISTS (SELECT 1 FROM " + qualifiedTable(DataFile::Hand) +
                     " WHERE event <> 0 AND event NOT IN (SELECT event FROM " +
                     qualifiedTable(DataFile::Events) + "))") != 0;
}

}  // namespace

bool Store::handFileVanished(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::file_size(folder / diskName(DataFile::Hand), ec) != 0 && !ec)
        return false;
    const std::filesystem::path events = folder / diskName(DataFile::Events);
    if (std::filesystem::file_size(events, ec) == 0 || ec)
        return false;
    try {
        Database db(events, Database::Mode::ReadOnly);
        return db.scalar("SELECT count(*) FROM " + Schema::tableName(DataFile::Events) +
                         " WHERE event <> 0") > 0;
    } catch (const StoreException&) {
        return false;  // a damaged Events file is reported on its own
    }
}

namespace {

bool contains(const std::vector<DataFile>& files, DataFile file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace

Store::Store(std::filesystem::path folder) : folder_(std::move(folder)) {}

Store::~Store() {
    // The connection goes before the locks: closing a lock's descriptor while SQLite still
    // has the file open would drop SQLite's own locks on it.
    events_.reset();
    hands_.reset();
    categories_.reset();
    config_.reset();
    stats_.reset();
    labels_.reset();
    analysis_.reset();
    setKeys_.reset();
    dealHistory_.reset();
    db_.reset();
    locks_.clear();
}

Result<std::unique_ptr<Store>> Store::open(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return FileError::storage("The data folder " + folder.string() +
                                  " cannot be created: " + ec.message());
    std::unique_ptr<Store> store(new Store(folder));
    for (DataFile file : kAllDataFiles) {
        auto lock = std::make_unique<FileLock>();
        if (!lock->acquire(folder / diskName(file), FileLock::Mode::Shared))
            return FileError::storage("The " + std::string(dataFileInfo(file).label) +
                                      " file cannot be opened: " + lock->errorText());
        store->locks_.push_back(std::move(lock));
        removeLeftovers(folder, file);
    }
    for (DataFile file : kAllDataFiles) {
        auto health = checkFile(folder, file);
        if (!health)
            return health.error();
        if (health.value() == Health::Damaged ||
            (file == DataFile::Hand && handFileVanished(folder)))
            store->damaged_.push_back(file);
    }
    DataFile current = DataFile::Events;
    try {
        // A damaged file is not attached: the store reports it and stays empty in its place.
        bool eventsDamaged = contains(store->damaged_, DataFile::Events);
        store->db_ =
            std::make_unique<Database>(eventsDamaged ? std::filesystem::path(":memory:")
                                                     : folder / diskName(DataFile::Events));
        for (DataFile file : kAllDataFiles) {
            const DataFileInfo& info = dataFileInfo(file);
            current = file;
            if (info.schema != "main")
                store->db_->attach(contains(store->damaged_, file)
                                       ? std::filesystem::path(":memory:")
                                       : folder / diskName(file),
                                   info.schema);
            createMissingTable(*store->db_, file);
            if (file == DataFile::Hand) {
                AnalysisTable::createIn(*store->db_);
                SetKeyTable::createIn(*store->db_);
                DealHistoryTable::createIn(*store->db_);
            }
        }
        current = DataFile::Hand;
        if (!eventsDamaged && !contains(store->damaged_, DataFile::Hand) &&
            hasOrphanedBoards(*store->db_))
            store->damaged_.push_back(DataFile::Events);
        for (DataFile file : store->damaged_)
            refuseChanges(*store->db_, std::string(dataFileInfo(file).schema),
                          damaged(folder, file).text);
    } catch (const StoreException& e) {
        if (isBusy(e))
            return storeFailure(folder, current, e);
        return FileError::storage("The data files in " + folder.string() +
                                  " cannot be opened: " + e.what());
    }
    store->notifier_ = std::make_unique<ChangeNotifier>();
    Database& db = *store->db_;
    ChangeNotifier& notifier = *store->notifier_;
    store->events_ = std::make_unique<EventTable>(db, notifier);
    store->hands_ = std::make_unique<HandTable>(db, notifier);
    store->categories_ = std::make_unique<CategoryTable>(db, notifier);
    store->config_ = std::make_unique<ConfigTable>(db, notifier);
    store->stats_ = std::make_unique<StatsTable>(db, notifier);
    store->labels_ = std::make_unique<LabelTable>(db, notifier);
    store->analysis_ = std::make_unique<AnalysisTable>(db, notifier);
    store->setKeys_ = std::make_unique<SetKeyTable>(db, notifier);
    store->dealHistory_ = std::make_unique<DealHistoryTable>(db, notifier);
    return store;
}

FileError Store::damaged(const std::filesystem::path& folder, DataFile file) {
    const std::string label(dataFileInfo(file).label);
    return FileError{FileErrorKind::Storage, "File Damaged",
                     "The " + label + " file (" + (folder / diskName(file)).string() +
                         ") is damaged: nothing in it is shown and nothing can be changed in "
                         "it until it is repaired.|To repair it, close the other windows and "
                         "choose Maintenance, File Manager, tag " +
                         label + " and press Fix (or run 'tarvo files fix " + label + "')."};
}

std::optional<FileError> Store::damageOf(std::initializer_list<DataFile> files) const {
    for (DataFile file : files)
        if (contains(damaged_, file))
            return damaged(folder_, file);
    return std::nullopt;
}

Transaction Store::transaction() {
    return Transaction(*db_);
}

std::int64_t Store::recordCount(DataFile file) const {
    return countRows(*db_, file);
}

Store::Subscription Store::subscribe(Listener listener) {
    return notifier_->subscribe(std::move(listener));
}

void Store::unsubscribe(Subscription subscription) {
    notifier_->unsubscribe(subscription);
}

void Store::announce(DataFile file) {
    notifier_->notify(file);
}

}  // namespace tarvo
