#include "shell/TransferFolder.h"

#include <system_error>

#include "shell/AppContext.h"
#include "shell/Preferences.h"

namespace tarvo {

namespace {
bool endsInSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}
}  // namespace

const std::string& TransferFolder::current() const {
    return context_.defaultFileLocation;
}

std::string TransferFolder::withSeparator(std::string folder) {
    folder = trimmed(std::move(folder));
    if (!folder.empty() && !endsInSeparator(folder))
        folder += '/';
    return folder;
}

std::filesystem::path TransferFolder::resolved(const std::string& setting,
                                               const std::filesystem::path& fallback) {
    std::string folder = trimmed(setting);
    while (folder.size() > 1 && endsInSeparator(folder))
        folder.pop_back();
    if (folder.empty())
        return fallback;
    return folder;
}

Status TransferFolder::choose(const std::string& folder) {
    const std::string chosen = withSeparator(folder);
    if (chosen.size() > kWidth)
        return FileError::invalidValue("The transfer folder can hold at most 63 characters:|" +
                                       chosen);
    if (auto written = Preferences(context_.paths()).setTransferFolder(chosen); !written)
        return written;
    context_.defaultFileLocation = chosen;
    return success();
}

std::string TransferFolder::subFolderProblem(const std::string& name) {
    const std::string folder = trimmed(name);
    if (folder.empty())
        return "Enter the name of the new folder.";
    if (folder.size() > kNewFolderWidth)
        return "A new folder name has at most 8 characters.";
    if (folder == "." || folder == ".." || folder.find_first_of("/\\:*?\"<>|") != std::string::npos)
        return "'" + folder + "' cannot be the name of a folder.";
    return {};
}

Status TransferFolder::createSubFolder(const std::string& name) {
    if (auto problem = subFolderProblem(name); !problem.empty())
        return FileError::invalidValue(problem);
    const std::filesystem::path base = resolved(current(), context_.paths().dataFolder);
    const std::filesystem::path folder = base / trimmed(name);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error)
        return FileError::storage("The folder " + folder.string() +
                                  " could not be created: " + error.message());
    return choose(folder.string());
}

}  // namespace tarvo
