#include "shell/TransferFolder.h"

#include <system_error>

#include "shell/AppContext.h"
#include "shell/Preferences.h"

namespace tarvo {

namespace {

bool endsWithSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string TransferFolder::withSeparator(const std::string& folder) {
    if (folder.empty() || endsWithSeparator(folder))
        return folder;
    return folder + "/";
}

Result<std::string> TransferFolder::makeNewFolder(const std::string& location,
                                                  const std::string& name) {
    std::string folderName = trimmed(name);
    if (folderName.empty())
        return FileError::invalidValue("Enter the name of the new folder first.");
    if (folderName.find_first_of("/\\") != std::string::npos || folderName == "." ||
        folderName == "..")
        return FileError::invalidValue("A folder name cannot hold \"/\" or \"\\\".");
    if (folderName.size() > kNewNameWidth)
        return FileError::invalidValue("A new folder name holds at most 8 characters.");
    std::string base = withSeparator(location.empty() ? std::string("./") : location);
    std::string created = withSeparator(base + folderName);
    if (created.size() > kWidth)
        return FileError::invalidValue(
            "The new folder's full name would be longer than 63 characters.");
    std::error_code ec;
    std::filesystem::create_directories(base + folderName, ec);
    if (ec || !std::filesystem::is_directory(base + folderName))
        return FileError::storage("The folder " + base + folderName +
                                  " could not be created: " + ec.message());
    return created;
}

std::filesystem::path TransferFolder::resolved(const std::string& setting,
                                               const std::filesystem::path& fallback) {
    std::string folder = trimmed(setting);
    while (folder.size() > 1 && endsWithSeparator(folder))
        folder.pop_back();
    if (folder.empty())
        return fallback;
    return folder;
}

const std::string& TransferFolder::current() const {
    return context_.defaultFileLocation;
}

Status TransferFolder::choose(const std::string& folder) {
    const std::string chosen = withSeparator(trimmed(folder));
    if (chosen.size() > kWidth)
        return FileError::invalidValue("The transfer folder can hold at most 63 characters:|" +
                                       chosen);
    if (auto written = Preferences(context_.paths()).setTransferFolder(chosen); !written)
        return written;
    context_.defaultFileLocation = chosen;
    return success();
}

Status TransferFolder::createSubFolder(const std::string& name) {
    const std::string base = trimmed(current()).empty()
                                 ? withSeparator(context_.paths().dataFolder.string())
                                 : current();
    auto made = makeNewFolder(base, name);
    if (!made)
        return made.error();
    return choose(made.value());
}

}  // namespace tarvo
