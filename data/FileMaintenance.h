#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/Result.h"

namespace tarvo {

// What an operation left in the file manager's row: the record count ("?" unknown) and the
// file's full name on disk, or an error text.
struct FileReport {
    std::string records = "?";
    std::string diskName;
    // Fix: what it kept and lost, in words for the operator ("" otherwise).
    std::string note;
    std::int64_t unreadable = 0;  // Fix: records known to have been there and not read back
};

enum class MaintenanceAction { Build, Pack, Release, Fix, Freshen, Info, Create };

// Progress of one operation: action text and percentage; returning false asks to cancel.
using MaintenanceProgress = std::function<bool(const std::string& action, int percent)>;

// The store's maintenance operations on one data file of a folder. Build, Pack, Release, Fix
// and Freshen need exclusive use: they fail with the "File Access Error" when any other user
// (this program's own store included) has the file open.
class Database;

class FileMaintenance {
  public:
    explicit FileMaintenance(std::filesystem::path folder, MaintenanceProgress progress = {})
        : folder_(std::move(folder)), progress_(std::move(progress)) {}

    Result<FileReport> run(MaintenanceAction action, DataFile file);

    Result<FileReport> build(DataFile file);    // rebuild every key
    Result<FileReport> pack(DataFile file);     // drop the space of deleted records
    Result<FileReport> release(DataFile file);  // nothing is held: report the count
    // Salvages every readable record into a new file (its own connection) and swaps it in. A
    // damaged original is kept as the next numbered copy; a healthy one leaves no copy. Boards
    // that could not be read are marked lost in the Hand file; a Fix of Events recreates an
    // event ("Recovered event N", category "Imported") for boards whose event is gone.
    Result<FileReport> fix(DataFile file);
    // Copies every record into a new file of the current layout; refuses a newer layout.
    Result<FileReport> freshen(DataFile file);
    Result<FileReport> info(DataFile file);     // count and disk name, errors in the row
    Result<FileReport> create(DataFile file);   // create when missing, then as info

    std::filesystem::path pathOf(DataFile file) const { return folder_ / diskName(file); }
    // The damaged originals Fix kept, oldest first: "Hand.tdb.damaged.1", ".2", ...
    std::vector<std::filesystem::path> damagedCopies(DataFile file) const;

    static std::string actionName(MaintenanceAction action);
    static bool parseAction(const std::string& name, MaintenanceAction& action);

  private:
    std::filesystem::path folder_;
    MaintenanceProgress progress_;

    bool report(const std::string& action, int percent) const {
        return !progress_ || progress_(action, percent);
    }

    // Opens an existing file for exclusive use, runs `work` on it and reports the count.
    Result<FileReport> exclusively(DataFile file, const std::function<void(Database&)>& work);
    // Copies every record of `source` into a new file of the current layout at `target`;
    // returns the number copied.
    std::int64_t copyRecords(DataFile file, const std::filesystem::path& source,
                             const std::filesystem::path& target);
    // Puts `fresh` in place of the file: the old file's journal goes first, so that it can
    // never be played back into the new file.
    Status swapIn(DataFile file, const std::filesystem::path& fresh);
    std::filesystem::path nextDamagedCopy(DataFile file) const;
};

}  // namespace tarvo
