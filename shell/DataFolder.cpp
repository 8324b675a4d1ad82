#include "shell/DataFolder.h"

#include <cstdlib>

#include "data/DataFile.h"
#include "data/IniFile.h"

namespace tarvo {

namespace {
constexpr std::string_view kUserIni = "MerixD.ini";
constexpr std::string_view kSection = "Preferences";
constexpr std::string_view kKey = "DataFolder";

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

bool DataFolder::holdsDataFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (DataFile file : kAllDataFiles)
        if (std::filesystem::is_regular_file(folder / diskName(file), error))
            return true;
    return false;
}

std::filesystem::path DataFolder::userFolder() {
    if (auto data = fromEnvironment("XDG_DATA_HOME"); !data.empty() && data.is_absolute())
        return data / "tarvo";
    if (auto home = fromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "tarvo";
    return {};
}

std::filesystem::path DataFolder::chooseDefault(const std::filesystem::path& workingFolder,
                                                const std::filesystem::path& configFolder) {
    if (holdsDataFiles(workingFolder))
        return workingFolder;
    std::error_code error;
    if (auto last = remembered(configFolder);
        !last.empty() && std::filesystem::is_directory(last, error))
        return last;
    const std::filesystem::path user = userFolder();
    if (user.empty())
        return workingFolder;  // no home to keep data in
    std::filesystem::create_directories(user, error);
    return user;
}

std::filesystem::path DataFolder::remembered(const std::filesystem::path& configFolder) {
    const std::string folder = IniFile::read(configFolder / kUserIni, kSection, kKey);
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder);
}

Status DataFolder::remember(const std::filesystem::path& configFolder,
                            const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(configFolder, error);
    return IniFile::write(configFolder / kUserIni, kSection, kKey,
                          std::filesystem::absolute(folder).lexically_normal().string());
}

}  // namespace tarvo
