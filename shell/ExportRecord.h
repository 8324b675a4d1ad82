#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

class Store;

// BuildExportName for the export window: the 8-character base name from the typed name (or
// the event's name). Nothing is stored: the export stores it once the file is written.
Result<std::string> exportNameFor(Store& store, std::int32_t event, std::string_view typed);

}  // namespace tarvo
