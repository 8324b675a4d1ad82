#include "app/commands/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/StoreFailure.h"
#include "shell/AppContext.h"
#include "shell/Startup.h"

namespace tarvo {

namespace {

CommandRegistry allCommands() {
    CommandRegistry registry;
    registerDataCommands(registry);
    registerHandCommands(registry);
    registerAnalysisCommands(registry);
    registerDealCommands(registry);
    registerPrintCommands(registry);
    registerVerifyCommands(registry);
    return registry;
}

void printHelp(const CommandRegistry& registry, std::ostream& out) {
    out << "Usage: tarvo [--data DIR [--create]] [/upgrade] [/PCMCIA] [COMMAND ...]\n"
           "       tarvo COMMAND --help | tarvo --version\n"
           "Without a command the program opens its windows. --data names the data folder\n"
           "(otherwise the working directory when it holds data files, else the folder last\n"
           "opened in the windows, else $XDG_DATA_HOME/tarvo, by default ~/.local/share/tarvo);\n"
           "--create makes it when it does not exist.\n\n"
           "Commands:\n";
    for (const auto& command : registry.all()) {
        out << "  tarvo " << command.name;
        if (!command.usage.empty())
            out << ' ' << command.usage;
        out << "\n      " << command.summary << '\n';
    }
}

void printCommandHelp(const Command& command, std::ostream& out) {
    out << "Usage: tarvo [--data DIR] " << command.name;
    if (!command.usage.empty())
        out << ' ' << command.usage;
    out << "\n" << command.summary << '\n';
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& word) { return word == "--help" || word == "-h"; });
}

struct GlobalSwitches {
    std::string dataFolder;
    bool create = false;
    bool version = false;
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
        } else if (switches.words.empty() && word == "--create") {
            switches.create = true;
        } else if (switches.words.empty() && word == "--version") {
            switches.version = true;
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

std::string missingFolderText(const std::string& folder) {
    return "The data folder " + folder +
           " does not exist. Give --create after it to make a new one, or check the name.";
}

}  // namespace

std::optional<std::string> CommandLine::missingDataFolder(
    const std::vector<std::string>& arguments) {
    try {
        GlobalSwitches switches = parseSwitches(arguments);
        if (switches.dataFolder.empty() || switches.create ||
            std::filesystem::exists(switches.dataFolder))
            return std::nullopt;
        return missingFolderText(switches.dataFolder);
    } catch (const UsageError&) {
        return std::nullopt;
    }
}

bool CommandLine::namesNoCommand(const std::vector<std::string>& arguments) {
    try {
        GlobalSwitches switches = parseSwitches(arguments);
        return switches.words.empty() && !switches.help && !switches.upgrade &&
               !switches.version;
    } catch (const UsageError&) {
        return false;
    }
}

std::unique_ptr<AppContext> CommandLine::contextFor(const std::vector<std::string>& arguments) {
    GlobalSwitches switches = parseSwitches(arguments);
    auto context = std::make_unique<AppContext>(
        switches.dataFolder.empty()
            ? AppPaths::standard()
            : AppPaths::forDataFolder(std::filesystem::absolute(switches.dataFolder)));
    context->upgradeRequested = switches.upgrade;
    context->pcmcia = switches.pcmcia;
    return context;
}

int CommandLine::run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    // The standard input is the operator's keyboard: the deal command reads it directly.
    return run(arguments, in, out, err, &in == &std::cin ? STDIN_FILENO : -1);
}

int CommandLine::run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& err, int inFd) {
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
    if (switches.version) {
        out << "tarvo " << Startup::kVersion << '\n';
        return 0;
    }
    // "/upgrade" alone runs the file maintenance unattended: every file freshened.
    if (switches.words.empty() && switches.upgrade)
        switches.words = {"files", "freshen"};
    std::size_t consumed = 0;
    const Command* command = registry.find(switches.words, consumed);
    if (!command && asksForHelp(switches.words)) {
        // "tarvo event --help": the commands of that group.
        bool any = false;
        for (const auto& each : registry.all()) {
            if (each.name.rfind(switches.words[0] + " ", 0) == 0) {
                printCommandHelp(each, out);
                any = true;
            }
        }
        if (any)
            return 0;
    }
    if (!command) {
        std::string first = switches.words.empty() ? "" : switches.words[0];
        err << (first.rfind('-', 0) == 0 ? "Unknown option " : "Unknown command: ") << first
            << "\nRun 'tarvo --help' for the options and the list of commands.\n";
        return 2;
    }
    std::vector<std::string> args(switches.words.begin() + static_cast<long>(consumed),
                                  switches.words.end());
    if (asksForHelp(args)) {
        printCommandHelp(*command, out);
        return 0;
    }
    if (!switches.dataFolder.empty() && !std::filesystem::exists(switches.dataFolder)) {
        bool createsFiles = command->name == "files" && !args.empty() && args[0] == "create";
        if (!switches.create && !createsFiles) {
            err << missingFolderText(switches.dataFolder) << '\n';
            return 1;
        }
    }
    AppContext context(
        switches.dataFolder.empty()
            ? AppPaths::standard()
            : AppPaths::forDataFolder(std::filesystem::absolute(switches.dataFolder)));
    context.upgradeRequested = switches.upgrade;
    context.pcmcia = switches.pcmcia;
    CommandIo io{in, out, err, inFd};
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
