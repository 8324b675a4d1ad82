#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Result.h"
#include "hands/DealFileFormats.h"

namespace tarvo {

class Store;

struct ExportOutcome {
    std::filesystem::path destination;
    int boards = 0;
    std::string title;    // " Transfer Successful"
    std::string message;  // " File saved as|" and the destination
    // Set when the file was written but the event's EVE:FILENAME could not be stored (a
    // read-only data folder); the message says it too.
    std::string warning;
};

// Writes the boards of an event, in board order, to a deal file in a folder. The file name is
// BuildExportName of the typed name (or the event name) with the format's extension, and
// becomes the event's EVE:FILENAME once the file is written. A BRI file is built in the work file "Trans.asc" and copied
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

    // The base name with the format's extension, all in capitals: ".BRI", ".PBN", ".DUP", ".DGE",
    // ".LIN".
    static std::string fileName(std::string_view baseName, DealFileFormat format);

  private:
    Status storeFileName(std::int32_t event, const std::string& baseName);
    // The PBN tags of the set key the event's deals come from; none for other deals.
    std::vector<std::pair<std::string, std::string>> setTags(std::int32_t event) const;

    Store& store_;
};

}  // namespace tarvo
