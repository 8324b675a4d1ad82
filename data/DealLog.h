#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Result.h"

namespace tarvo {

// One board the machine finished or failed, as DealLog.txt records it.
struct DealLogEntry {
    std::string time;  // "dd/mm/yyyy hh:mm:ss"
    std::int32_t event = 0;
    std::string eventName;
    std::int32_t board = 0;
    std::string fingerprint;
    std::string counters;  // "N13 E13 S13 W13"
    std::string outcome;   // "dealt", "failed", "stopped"
    std::string machine;   // "machine /dev/ttyUSB0", "virtual machine"

    // Fields separated by " | ", the event as `3 "Club night"`; no line break in it.
    std::string line() const;
};

// DealLog.txt in the data folder: a line for every board dealt. Each line goes to the file in
// one appending write and is synced before append() returns, so a crash never leaves half a
// line behind; a reader skips a last line without its line end all the same.
class DealLog {
  public:
    static constexpr const char* kFileName = "DealLog.txt";

    explicit DealLog(std::filesystem::path folder) : path_(std::move(folder) / kFileName) {}

    Status append(const DealLogEntry& entry) const;
    // The whole lines, oldest first; of one event only when given.
    std::vector<std::string> lines(std::optional<std::int32_t> event = std::nullopt) const;
    const std::filesystem::path& path() const { return path_; }

    // "dd/mm/yyyy hh:mm:ss" of the local time now.
    static std::string now();

  private:
    std::filesystem::path path_;
};

}  // namespace tarvo
