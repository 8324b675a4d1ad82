#pragma once

#include <filesystem>
#include <string>

#include "data/Result.h"

namespace tarvo {

class AppContext;

// The default transfer folder of the settings (G:DefaultFileLocation, "Tfile"): always kept
// with a closing separator, at most 63 characters. Choosing one, making a sub-folder in it, and
// where deal files then go.
class TransferFolder {
  public:
    static constexpr std::size_t kWidth = 63;
    static constexpr std::size_t kNewNameWidth = 8;  // G:MakeNewDirectory

    explicit TransferFolder(AppContext& context) : context_(context) {}

    const std::string& current() const;
    // Takes a chosen folder (a closing separator added unless there is one) and writes the key.
    Status choose(const std::string& folder);
    // Creates the named sub-folder of the current one (of the data folder while none is set)
    // and makes it current.
    Status createSubFolder(const std::string& name);

    // The folder with a separator appended when it does not end in one; "" stays "".
    static std::string withSeparator(const std::string& folder);
    // Creates `name` inside `location` and returns the new location (with its separator).
    // Refuses a blank name, one with a separator, one that would not fit, and reports a
    // folder the system would not create.
    static Result<std::string> makeNewFolder(const std::string& location, const std::string& name);
    // Where files go for a setting: the folder without its closing separator, or `fallback`
    // (the working directory) when the setting is blank.
    static std::filesystem::path resolved(const std::string& setting,
                                          const std::filesystem::path& fallback);

  private:
    AppContext& context_;
};

}  // namespace tarvo
