#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "dealer/DealLogEntry.h"

namespace tarvo {

// The record of every board dealt, `DealLog.txt` in the data folder. Each entry is appended
// as one whole line by a single write and synced before append() returns, so a crash leaves
// only whole lines; a reader still sets aside a torn last line and any line it cannot read.
class DealLog {
  public:
    static constexpr std::string_view kName = "DealLog.txt";

    explicit DealLog(const std::filesystem::path& dataFolder)
        : path_(dataFolder / std::string(kName)) {}

    const std::filesystem::path& path() const { return path_; }

    Status append(const DealLogEntry& entry) const;

    struct Contents {
        std::vector<DealLogEntry> entries;
        std::vector<int> damagedLines;  // numbered from 1
        bool tornLastLine = false;      // the file does not end with a newline
    };
    // No file yet is an empty log.
    Result<Contents> read() const;

  private:
    std::filesystem::path path_;
};

}  // namespace tarvo
