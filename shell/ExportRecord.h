#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

struct AppPaths;
class Store;

// Which file each event was last exported to (".\MERIXD.ini", section "Exports"), so that an
// export asks before it replaces a file it did not write for that event.
class ExportRecord {
  public:
    explicit ExportRecord(const AppPaths& paths) : paths_(paths) {}

    bool writtenFor(std::int32_t event, const std::filesystem::path& file) const;
    Status remember(std::int32_t event, const std::filesystem::path& file) const;
    // A file is there that this program did not last export for this event.
    bool replacesOtherFile(std::int32_t event, const std::filesystem::path& file) const;

  private:
    const AppPaths& paths_;
};

// BuildExportName for the export window: the 8-character base name from the typed name (or
// the event's name), stored as the event's EVE:FILENAME whether or not the export runs.
Result<std::string> rebuildExportName(Store& store, std::int32_t event, std::string_view typed);

}  // namespace tarvo
