#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

class Store;

enum class DealFileFormat { Bri, Pbn };

struct ExportOutcome {
    std::filesystem::path destination;
    int boards = 0;
    std::string title;    // " Transfer Successful"
    std::string message;  // " File saved as|" and the destination
};

// Writes the boards of an event, in board order, to a deal file in a folder. The file name is
// BuildExportName of the typed name (or the event name) with ".BRI" or ".pbn", and becomes the
// event's EVE:FILENAME. A BRI file is built in the work file "Trans.asc" and copied from there.
// Every board is checked before anything is written; a failed write is reported.
class HandExporter {
  public:
    explicit HandExporter(Store& store) : store_(store) {}

    Result<ExportOutcome> exportEvent(std::int32_t event, const std::filesystem::path& folder,
                                      std::string_view typedName, DealFileFormat format);

    // The base name with its extension: ".BRI" or ".pbn".
    static std::string fileName(std::string_view baseName, DealFileFormat format);

  private:
    Store& store_;
};

}  // namespace tarvo
