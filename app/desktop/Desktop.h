#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarvo {

// `tarvo` with no command: the program in its windows.
class Desktop {
  public:
    // True when windows can be shown: a display, or a platform that needs none.
    static bool displayAvailable();
    // Runs the start-up steps and the frame until it closes; the exit code.
    static int run(int argc, char** argv, const std::vector<std::string>& arguments);
    // Without a display: says so, and points to the commands.
    static int runWithoutDisplay(const std::vector<std::string>& arguments, std::ostream& out);
};

}  // namespace tarvo
