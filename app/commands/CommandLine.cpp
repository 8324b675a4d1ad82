#include "app/commands/CommandLine.h"

#include <iostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/StoreFailure.h"
#include "shell/AppContext.h"

namespace tarvo {

namespace {

CommandRegistry allCommands() {
    CommandRegistry registry;
    registerDataCommands(registry);
    registerHandCommands(registry);
    registerDealCommands(registry);
    return registry;
}

void printHelp(const CommandRegistry& registry, std::ostream& out) {
    out << "Usage: tarvo [--data DIR] [/upgrade] [/PCMCIA] [COMMAND ...]\n"
           "Without a command the program opens its windows.\n\nCommands:\n";
    for (const auto& command : registry.all()) {
        out << "  tarvo " << command.name;
        if (!command.usage.empty())
            out << ' ' << command.usage;
        out << "\n      " << command.summary << '\n';
    }
}

struct GlobalSwitches {
    std::string dataFolder;
    bool upgrade = false;
    bool pcmcia = false;
    bool help = false;
    std::vector<std::string> words;
};

GlobalSwitches parseSwitches(const std::vector<std::string>& arguments) {
    GlobalSwitches switches;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (switches.words.empty() && word == "--data") {
            if (i + 1 >= arguments.size())
                throw UsageError("The option --data needs a folder.");
            switches.dataFolder = arguments[++i];
        } else if (switches.words.empty() && word.rfind("--data=", 0) == 0) {
            switches.dataFolder = word.substr(7);
        } else if (word == "/upgrade") {
            switches.upgrade = true;
        } else if (word == "/PCMCIA") {
            switches.pcmcia = true;
        } else if (switches.words.empty() && (word == "--help" || word == "-h" || word == "help")) {
            switches.help = true;
        } else {
            switches.words.push_back(word);
        }
    }
    return switches;
}

}  // namespace

bool CommandLine::namesNoCommand(const std::vector<std::string>& arguments) {
    try {
        GlobalSwitches switches = parseSwitches(arguments);
        return switches.words.empty() && !switches.help && !switches.upgrade;
    } catch (const UsageError&) {
        return false;
    }
}

int CommandLine::run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    CommandRegistry registry = allCommands();
    GlobalSwitches switches;
    try {
        switches = parseSwitches(arguments);
    } catch (const UsageError& e) {
        err << e.what() << '\n';
        return 2;
    }
    if (switches.help) {
        printHelp(registry, out);
        return 0;
    }
    // "/upgrade" alone runs the file maintenance unattended: every file freshened.
    if (switches.words.empty() && switches.upgrade)
        switches.words = {"files", "freshen"};
    std::size_t consumed = 0;
    const Command* command = registry.find(switches.words, consumed);
    if (!command) {
        err << "Unknown command: " << (switches.words.empty() ? "" : switches.words[0])
            << "\nRun 'tarvo --help' for the list of commands.\n";
        return 2;
    }
    AppContext context(
        switches.dataFolder.empty()
            ? AppPaths::standard()
            : AppPaths::forDataFolder(std::filesystem::absolute(switches.dataFolder)));
    context.upgradeRequested = switches.upgrade;
    context.pcmcia = switches.pcmcia;
    std::vector<std::string> args(switches.words.begin() + static_cast<long>(consumed),
                                  switches.words.end());
    CommandIo io{in, out, err};
    try {
        return command->run(context, args, io);
    } catch (const UsageError& e) {
        err << e.what() << "\nUsage: tarvo " << command->name << ' ' << command->usage << '\n';
        return 2;
    } catch (const CommandFailure& e) {
        err << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Nothing escapes to main: a file another program holds is said to be in use.
        err << CommandSupport::lineBreaks(describeFailure(context.paths().dataFolder, e)) << '\n';
        return 1;
    }
}

}  // namespace tarvo
