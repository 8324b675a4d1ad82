#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "data/DataFile.h"
#include "data/Result.h"

namespace tarvo {

// What an operation left in the file manager's row: the record count ("?" unknown) and the
// file's full name on disk, or an error text.
struct FileReport {
    std::string records = "?";
    std::string diskName;
};

enum class MaintenanceAction { Build, Pack, Release, Fix, Freshen, Info, Create };

// Progress of one operation: action text and percentage; returning false asks to cancel.
using MaintenanceProgress = std::function<bool(const std::string& action, int percent)>;

// The store's maintenance operations on one data file of a folder. Build, Pack, Fix and
// Freshen need exclusive use: they fail with the "File Access Error" when any other user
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
    Result<FileReport> fix(DataFile file);      // recover what is readable into a new file
    Result<FileReport> freshen(DataFile file);  // copy every record into a new file
    Result<FileReport> info(DataFile file);     // count and disk name, errors in the row
    Result<FileReport> create(DataFile file);   // create when missing, then as info

    std::filesystem::path pathOf(DataFile file) const { return folder_ / diskName(file); }
    // Where Fix keeps the damaged original.
    std::filesystem::path damagedCopyOf(DataFile file) const;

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
    // With exclusive use, copies the records into a new file of the current layout and puts it
    // in place of the old one. `salvage` skips unreadable records and keeps the damaged
    // original beside it. Returns the number of records copied.
    Result<std::int64_t> swapInCopy(DataFile file, bool salvage, const std::string& action);
    // Copies every readable record of `source` into a new file of the current layout
    // at `target`; returns the number copied.
    std::int64_t copyRecords(DataFile file, const std::filesystem::path& source,
                             const std::filesystem::path& target, bool skipUnreadable);
};

}  // namespace tarvo
