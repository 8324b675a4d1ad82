#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tarvo {

class AppContext;

struct CommandIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // The descriptor `in` reads, when it is one (the operator's keyboard); -1 otherwise.
    int inFd = -1;
};

// One headless command of the `tarvo` executable, named by one or two words ("event add").
// `run` returns the exit code; it may throw UsageError or CommandFailure.
struct Command {
    std::string name;
    std::string usage;    // argument synopsis, e.g. "NAME --category ID [--boards N]"
    std::string summary;  // one line for --help
    std::function<int(AppContext&, const std::vector<std::string>& args, CommandIo&)> run;
};

class CommandRegistry {
  public:
    void add(Command command);
    // The command whose name matches the leading words; `consumed` gets how many words it took.
    const Command* find(const std::vector<std::string>& words, std::size_t& consumed) const;
    const std::vector<Command>& all() const { return commands_; }

  private:
    std::vector<Command> commands_;
};

// Each area registers its commands here.
void registerDataCommands(CommandRegistry& registry);
void registerHandCommands(CommandRegistry& registry);
void registerAnalysisCommands(CommandRegistry& registry);
void registerDealCommands(CommandRegistry& registry);
void registerPrintCommands(CommandRegistry& registry);
void registerVerifyCommands(CommandRegistry& registry);

}  // namespace tarvo
