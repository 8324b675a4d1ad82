#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <memory>
#include <vector>

#include "data/AnalysisTable.h"
#include "data/CategoryTable.h"
#include "data/ConfigTable.h"
#include "data/DataFile.h"
#include "data/DealHistoryTable.h"
#include "data/EventTable.h"
#include "data/HandTable.h"
#include "data/LabelTable.h"
#include "data/Result.h"
#include "data/SetKeyTable.h"
#include "data/StatsTable.h"
#include "data/Transaction.h"

namespace tarvo {

class Database;
class ChangeNotifier;
class FileLock;

// The six data files of one data folder, opened together in one connection so that a change
// over several files is atomic. Every edit goes through the tables here; listeners hear of it.
// While open, the store holds a shared lock on each file so that maintenance elsewhere waits.
class Store {
  public:
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating missing files empty) the data files in `folder`, after removing the work
    // files of a maintenance that was killed. Each file is checked in a connection of its own;
    // the ones that fail the check are listed by damagedFiles() and left out (the store is
    // empty in their place). Boards whose event is missing count as damage of Events. Refuses
    // a file of a newer layout, and a file another program holds longer than the busy wait
    // ("File In Use", not damage).
    static Result<std::unique_ptr<Store>> open(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<DataFile>& damagedFiles() const { return damaged_; }
    // In place of a damaged file the store holds an empty stand-in that refuses every change.
    // What a window or command that needs one of `files` tells the operator ("File Damaged":
    // which file, and how to repair it); nothing when none of them is damaged.
    std::optional<FileError> damageOf(std::initializer_list<DataFile> files) const;
    static FileError damaged(const std::filesystem::path& folder, DataFile file);
    // A Hand file that is missing or empty while the Events file holds events: the boards
    // were lost with it, as much as if its pages were damaged.
    static bool handFileVanished(const std::filesystem::path& folder);

    EventTable& events() { return *events_; }
    HandTable& hands() { return *hands_; }
    CategoryTable& categories() { return *categories_; }
    ConfigTable& config() { return *config_; }
    StatsTable& stats() { return *stats_; }
    LabelTable& labels() { return *labels_; }
    // Double-dummy results, kept in the Hand file.
    AnalysisTable& analysis() { return *analysis_; }
    // The set keys and the fingerprints of every set of deals, kept in the Hand file.
    SetKeyTable& setKeys() { return *setKeys_; }
    DealHistoryTable& dealHistory() { return *dealHistory_; }

    Transaction transaction();
    std::int64_t recordCount(DataFile file) const;

    using Listener = std::function<void(DataFile)>;
    using Subscription = std::size_t;
    Subscription subscribe(Listener listener);
    void unsubscribe(Subscription subscription);
    // Tells the listeners of a change made through another connection to the same files.
    void announce(DataFile file);

  private:
    explicit Store(std::filesystem::path folder);

    std::filesystem::path folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<ChangeNotifier> notifier_;
    std::vector<std::unique_ptr<FileLock>> locks_;
    std::vector<DataFile> damaged_;
    std::unique_ptr<EventTable> events_;
    std::unique_ptr<HandTable> hands_;
    std::unique_ptr<CategoryTable> categories_;
    std::unique_ptr<ConfigTable> config_;
    std::unique_ptr<StatsTable> stats_;
    std::unique_ptr<LabelTable> labels_;
    std::unique_ptr<AnalysisTable> analysis_;
    std::unique_ptr<SetKeyTable> setKeys_;
    std::unique_ptr<DealHistoryTable> dealHistory_;
};

}  // namespace tarvo
