#pragma once

#include <string>

#include "data/Result.h"

namespace tarvo {

// The default transfer folder of the settings (G:DefaultFileLocation, "Tfile"): always kept
// with a closing separator, at most 63 characters.
class TransferFolder {
  public:
    static constexpr std::size_t kWidth = 63;
    static constexpr std::size_t kNewNameWidth = 8;  // G:MakeNewDirectory

    // The folder with a separator appended when it does not end in one; "" stays "".
    static std::string withSeparator(const std::string& folder);
    // Creates `name` inside `location` and returns the new location (with its separator).
    // Refuses a blank name, one with a separator, one that would not fit, and reports a
    // folder the system would not create.
    static Result<std::string> makeNewFolder(const std::string& location, const std::string& name);
};

}  // namespace tarvo
