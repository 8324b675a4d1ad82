#pragma once

#include <filesystem>
#include <string>

#include "data/Result.h"

namespace tarvo {

class AppContext;

// The default folder of deal files (G:DefaultFileLocation, kept as "Tfile" in the user's
// "MerixD.ini"): choosing one, making a sub-folder in it, and where files then go.
class TransferFolder {
  public:
    static constexpr std::size_t kWidth = 63;
    static constexpr std::size_t kNewFolderWidth = 8;

    explicit TransferFolder(AppContext& context) : context_(context) {}

    const std::string& current() const;
    // Takes a chosen folder (a closing separator added unless there is one) and writes the key.
    Status choose(const std::string& folder);
    // Creates the named sub-folder of the current one and makes it current. The name is up to
    // 8 characters, not blank, and names one folder (no separators, not "." or "..").
    Status createSubFolder(const std::string& name);

    // The folder with one closing separator: "\" or "/" is kept as it is, else "/" is added.
    static std::string withSeparator(std::string folder);
    // Where files go for a setting: the folder without its closing separator, or `fallback`
    // (the working directory) when the setting is blank.
    static std::filesystem::path resolved(const std::string& setting,
                                          const std::filesystem::path& fallback);
    // Why a new sub-folder name is refused, or "" when it is fine.
    static std::string subFolderProblem(const std::string& name);

  private:
    AppContext& context_;
};

}  // namespace tarvo
