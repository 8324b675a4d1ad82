#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/Result.h"
#include "hands/DealFileFormats.h"

namespace tarvo {

class Store;

struct ExportOutcome {
    std::filesystem::path destination;
    int boards = 0;
    std::string title;    // " Transfer Successful"
    std::string message;  // " File saved as|" and the destination
};

// Writes the boards of an event, in board order, to a deal file in a folder. The file name is
// BuildExportName of the typed name (or the event name) with the format's extension, and
// becomes the event's EVE:FILENAME. A BRI file is built in the work file "Trans.asc" and copied
// from there. Every board is checked before anything is written; a failed write is reported.
// A file already at the destination is replaced only when it is this event's own earlier
// export, unchanged since, or when the caller says to replace it.
class HandExporter {
  public:
    explicit HandExporter(Store& store) : store_(store) {}

    Result<ExportOutcome> exportEvent(std::int32_t event, const std::filesystem::path& folder,
                                      std::string_view typedName, DealFileFormat format,
                                      bool replace = false);

    // Where exportEvent would write (without changing EVE:FILENAME).
    Result<std::filesystem::path> destination(std::int32_t event,
                                              const std::filesystem::path& folder,
                                              std::string_view typedName,
                                              DealFileFormat format) const;
    // Why writing to `destination` would destroy another file; nothing when it is free or this
    // event's own earlier export. The export window asks with this text before replacing.
    std::optional<std::string> conflict(std::int32_t event,
                                        const std::filesystem::path& destination) const;

    // The base name with the format's extension, all in capitals: ".BRI", ".PBN", ".DUP", ".DGE".
    static std::string fileName(std::string_view baseName, DealFileFormat format);

  private:
    Store& store_;
};

}  // namespace tarvo
