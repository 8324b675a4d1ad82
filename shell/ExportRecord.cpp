#include "shell/ExportRecord.h"

#include <string>

#include "data/Store.h"
#include "hands/DealFileNames.h"

namespace tarvo {

Result<std::string> exportNameFor(Store& store, std::int32_t number, std::string_view typed) {
    auto event = store.events().fetch(number);
    if (!event)
        return FileError::notFound("Event " + std::to_string(number) + " is not on file.");
    return BuildExportName(typed, event->name);
}

}  // namespace tarvo
