#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

class Store;

// BuildExportName for the export window: the 8-character base name from the typed name (or
// the event's name), stored as the event's EVE:FILENAME whether or not the export runs.
Result<std::string> rebuildExportName(Store& store, std::int32_t event, std::string_view typed);

}  // namespace tarvo
