#include "shell/ExportRecord.h"

#include <string>
#include <system_error>

#include "data/IniFile.h"
#include "data/Store.h"
#include "hands/DealFileNames.h"
#include "shell/AppContext.h"

namespace tarvo {

namespace {
constexpr std::string_view kSection = "Exports";

std::string normal(const std::filesystem::path& file) {
    std::error_code error;
    auto absolute = std::filesystem::weakly_canonical(file, error);
    return (error ? file : absolute).lexically_normal().string();
}
}  // namespace

bool ExportRecord::writtenFor(std::int32_t event, const std::filesystem::path& file) const {
    return IniFile::read(paths_.workingIni(), kSection, std::to_string(event)) == normal(file);
}

Status ExportRecord::remember(std::int32_t event, const std::filesystem::path& file) const {
    return IniFile::write(paths_.workingIni(), kSection, std::to_string(event), normal(file));
}

bool ExportRecord::replacesOtherFile(std::int32_t event, const std::filesystem::path& file) const {
    std::error_code error;
    return std::filesystem::exists(file, error) && !writtenFor(event, file);
}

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
