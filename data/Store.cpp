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

// Boards whose event is not in the Events file: the Events file was lost or replaced.
bool hasOrphanedBoards(Database& db) {
    return db.scalar("SELECT EXISTS (SELECT 1 FROM " + qualifiedTable(DataFile::Hand) +
                     " WHERE event <> 0 AND event NOT IN (SELECT event FROM " +
                     qualifiedTable(DataFile::Events) + "))") != 0;
}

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
        if (health.value() == Health::Damaged)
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
