#include "data/Store.h"

#include <algorithm>

#include "data/ChangeNotifier.h"
#include "data/Database.h"
#include "data/FileLock.h"
#include "data/Schema.h"
#include "data/StoreException.h"
#include "data/TableSupport.h"

namespace tarvo {

namespace {

bool passesQuickCheck(Database& db, std::string_view schema) {
    try {
        auto check = db.prepare("PRAGMA " + std::string(schema) + ".quick_check");
        return check->step() && check->text(0) == "ok";
    } catch (const StoreException&) {
        return false;
    }
}

void createMissingTable(Database& db, DataFile file) {
    const DataFileInfo& info = dataFileInfo(file);
    auto exists = db.prepare("SELECT count(*) FROM " + std::string(info.schema) +
                             ".sqlite_master WHERE type = 'table' AND name = ?1");
    exists->bind(1, Schema::tableName(file));
    if (exists->step() && exists->integer(0) > 0)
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
    }
    try {
        store->db_ = std::make_unique<Database>(folder / diskName(DataFile::Events));
        for (DataFile file : kAllDataFiles) {
            const DataFileInfo& info = dataFileInfo(file);
            if (info.schema == "main")
                continue;
            try {
                store->db_->attach(folder / diskName(file), info.schema);
            } catch (const StoreException&) {
                store->damaged_.push_back(file);  // not a database at all
            }
        }
        for (DataFile file : kAllDataFiles) {
            if (std::find(store->damaged_.begin(), store->damaged_.end(), file) !=
                store->damaged_.end())
                continue;
            if (!passesQuickCheck(*store->db_, dataFileInfo(file).schema)) {
                store->damaged_.push_back(file);
                continue;
            }
            createMissingTable(*store->db_, file);
        }
    } catch (const StoreException& e) {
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
