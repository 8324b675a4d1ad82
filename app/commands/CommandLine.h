#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

class AppContext;

// Runs the `tarvo` executable's headless commands: parses the global switches ("--data DIR",
// "/upgrade", "/PCMCIA"), finds the command and runs it. Returns the exit code.
class CommandLine {
  public:
    static int run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
    // As above, with the descriptor `in` reads (the deal command waits on it), -1 for none.
    static int run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, int inFd);
    // True when the arguments name no command (the program then runs its windows).
    static bool namesNoCommand(const std::vector<std::string>& arguments);
    // What to tell the operator when "--data DIR" names a folder that does not exist and
    // "--create" does not ask to make it; nothing otherwise.
    static std::optional<std::string> missingDataFolder(const std::vector<std::string>& arguments);
    // The context the global switches describe ("--data DIR", "/upgrade", "/PCMCIA"), for the
    // windows started when no command is named.
    static std::unique_ptr<AppContext> contextFor(const std::vector<std::string>& arguments);
};

}  // namespace tarvo
