#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/Result.h"

namespace tarvo {

// Remembers, in the data folder, which event each exported file was written for and what it
// held, so that an export replaces its own earlier file without asking and never another one.
class ExportLog {
  public:
    static constexpr std::string_view kName = "ExportLog.txt";

    explicit ExportLog(const std::filesystem::path& dataFolder)
        : path_(dataFolder / std::string(kName)) {}

    // True when the file at `destination` is the one last written there for `event`,
    // unchanged since.
    bool writtenFor(std::int32_t event, const std::filesystem::path& destination) const;
    Status record(std::int32_t event, const std::filesystem::path& destination) const;

  private:
    std::filesystem::path path_;
};

}  // namespace tarvo
