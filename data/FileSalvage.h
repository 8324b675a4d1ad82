#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/DataFile.h"
#include "data/PageScanner.h"

namespace tarvo {

class Database;

// What a salvage found and kept.
struct SalvageOutcome {
    bool damaged = false;         // the file did not read back whole
    std::int64_t kept = 0;        // records written to the new file
    std::int64_t unreadable = 0;  // records known to have been there that could not be read
    // Boards of the Hand file known to have existed and lost (event, board).
    std::set<std::pair<std::int32_t, std::int32_t>> lostBoards;
    // Events whose lost boards could not be told, part of the key being lost too: they may
    // have had boards on the lost pages (marked with HandTable::kUnknownBoards).
    std::set<std::int32_t> eventsMaybeLost;
    // Events recreated for boards that had lost theirs (Events file only).
    std::vector<std::int32_t> recoveredEvents;
};

// Reads every record that can still be read from one data file, row by row through SQLite
// and, where the file is damaged, page by page past the damage; then writes them into a new
// file of the current layout with a connection of its own. Never writes to the source.
class FileSalvage {
  public:
    using Progress = std::function<void(int percent)>;

    FileSalvage(DataFile file, std::filesystem::path source, Progress progress = {})
        : file_(file), source_(std::move(source)), progress_(std::move(progress)) {}

    // Reads the source; true when it is healthy (every record read, integrity check passed).
    bool read();
    // Writes what was read to `target` (replaced). The other data files of `folder` are only
    // read: for the Hand file, an event that kept some of its boards has the rest marked
    // lost; for the Events file, boards whose event is missing get a recreated event in the
    // "Imported" category. Throws StoreException when the new file cannot be written.
    SalvageOutcome write(const std::filesystem::path& target, const std::filesystem::path& folder);

    // Copies the tables a file holds beside its record table (the lost-board marks, and
    // whatever else the program keeps there), with their keys, from the file attached as
    // "old" into the main file of `db`; tables named in `skip` are left out.
    static void copyOtherTables(Database& db, const std::vector<std::string>& skip);

  private:
    using Row = std::vector<StoredValue>;  // values in the order of columns_

    void readThroughSql();
    void readPages();
    Row mapped(const std::vector<StoredValue>& values) const;
    // The boards of the Hand file known to have existed: those kept, those its key lists and
    // those marked lost before; when part of the key is gone too, an event that had boards
    // had EVE:BOARDS of them, in one run of numbers around the ones known.
    std::set<std::pair<std::int32_t, std::int32_t>> boardsThatExisted(
        const std::set<std::pair<std::int32_t, std::int32_t>>& kept,
        const std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t>& keptRowids,
        const std::filesystem::path& eventsFile) const;

    DataFile file_;
    std::filesystem::path source_;
    Progress progress_;
    bool healthy_ = false;
    std::vector<std::string> columns_;  // the source's columns known to the current layout
    std::vector<int> sourceIndex_;      // where each of columns_ sits in a source record
    std::size_t sourceWidth_ = 0;       // columns of a source record
    std::map<std::int64_t, Row> rows_;  // by rowid
    std::set<std::int64_t> knownRowids_;
    std::set<std::pair<std::int32_t, std::int32_t>> knownBoards_;  // from the Hand key
    std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> keyRowids_;  // their rows
    std::set<std::pair<std::int32_t, std::int32_t>> markedLost_;   // already marked as lost
    std::int64_t brokenCells_ = 0;
    int lostPages_ = 0;
};

}  // namespace tarvo
