#include "shell/ExportRecord.h"

#include <string>

#include "data/Store.h"
#include "hands/DealFileNames.h"

namespace tarvo {

Result<std::string> rebuildExportName(Store& store, std::int32_t number, std::string_view typed) {
    auto event = store.events().fetch(number);
    if (!event)
        return FileError::notFound("Event " + std::to_string(number) + " is not on file.");
    std::string name = BuildExportName(typed, event->name);
    if (event->fileName != name) {
        event->fileName = name;
        if (auto updated = store.events().update(*event); !updated)
            return updated.error();
    }
    return name;
}

}  // namespace tarvo
