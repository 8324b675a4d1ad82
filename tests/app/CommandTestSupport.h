#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace tarvo::testing {

struct CommandOutcome {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs `tarvo --data <folder> words...` in this process, with the user's config folder kept
// inside the temporary folder too.
class CommandRunner {
  public:
    CommandRunner() { setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1); }

    CommandOutcome run(std::vector<std::string> words, const std::string& input = {}) {
        words.insert(words.begin(), {"--data", folder.path().string()});
        std::istringstream in(input);
        std::ostringstream out, err;
        int code = CommandLine::run(words, in, out, err);
        return {code, out.str(), err.str()};
    }

    TempFolder folder;
};

}  // namespace tarvo::testing
