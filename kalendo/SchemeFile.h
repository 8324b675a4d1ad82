#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SchemeRecord.h"

namespace kalendo {

// The scheme file CAL.DAT: an SQLite database with one row per scheme in table "cal", keyed by
// its scheme number. Every call opens the file afresh, so a change written by another process
// is seen on the next call.
class SchemeFile {
  public:
    explicit SchemeFile(std::string path) : path_(std::move(path)) {}

    // Empty: CAL.DAT in the current folder; ending in "/" or "\": CAL.DAT in that folder;
    // anything else is the file's full name. Trailing blanks are ignored.
    static std::string resolvePath(std::string_view folder);

    const std::string& path() const { return path_; }

    // nullopt when the file is missing or unreadable or holds no such scheme. Fields the file
    // leaves NULL (or a file of an older layout lacks) keep their default values.
    std::optional<SchemeRecord> load(std::int32_t sysId) const;
    // The record, or the defaults under that number when load() finds none.
    SchemeRecord loadOrDefaults(std::int32_t sysId) const;
    // Writes (inserts or replaces) the record, creating the file and table when needed.
    bool save(const SchemeRecord& record) const;
    // Scheme numbers and descriptions, in number order; empty when the file is unreadable.
    std::vector<std::pair<std::int32_t, std::string>> list() const;

  private:
    std::string path_;
};

}  // namespace kalendo
