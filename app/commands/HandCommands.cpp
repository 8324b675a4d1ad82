#include <filesystem>
#include <ostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/HandExporter.h"
#include "hands/HandImporter.h"
#include "hands/HandStatistics.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"

namespace tarvo {

namespace {

std::int32_t eventNumber(const std::string& text) {
    return static_cast<std::int32_t>(CommandSupport::number(text, "event number", 1, 32767));
}

PreparedEvent prepared(AppContext& context, const std::string& eventText) {
    const std::int32_t number = eventNumber(eventText);
    CommandSupport::startedStore(context);
    return CommandSupport::check(PrepareEvent(context, number));
}

int prepareEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    io.out << prepared(context, args.positional()[0]).handCount << '\n';
    return 0;
}

DealFileFormat formatCalled(const std::string& name) {
    if (auto format = formatNamed(name))
        return *format;
    throw UsageError("The format must be bri, pbn, dup or dge, not '" + name + "'.");
}

int importDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"format"}, 1, 1);
    const std::filesystem::path file(args.positional()[0]);
    const DealFileFormat format =
        args.option("format") ? formatCalled(*args.option("format")) : formatOfFile(file);
    Store& store = CommandSupport::startedStore(context);
    HandImporter importer(store, DayNumber::today());
    importer.onAdvise([&io](const std::string& line) { io.out << line << '\n'; });
    const ImportOutcome outcome = CommandSupport::check(importer.importFile(file, format));
    io.out << outcome.message << '\n' << outcome.event << '\n';
    return 0;
}

// The settings' transfer folder (a Windows folder keeps its closing backslash), else the
// working directory.
std::filesystem::path defaultFolder(const AppContext& context) {
    std::string folder = context.defaultFileLocation;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    if (folder.empty())
        return std::filesystem::current_path();
    return folder;
}

int exportDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words, {"replace"});
    CommandSupport::expect(args, {"folder", "name", "format", "replace"}, 1, 1);
    const DealFileFormat format = formatCalled(args.option("format").value_or("bri"));
    const PreparedEvent event = prepared(context, args.positional()[0]);
    const std::filesystem::path folder = args.option("folder")
                                             ? std::filesystem::path(*args.option("folder"))
                                             : defaultFolder(context);
    Store& store = CommandSupport::startedStore(context);
    HandExporter exporter(store);
    const std::string name = args.option("name").value_or("");
    const auto destination =
        CommandSupport::check(exporter.destination(event.event.event, folder, name, format));
    if (!args.flag("replace"))
        if (auto taken = exporter.conflict(event.event.event, destination))
            CommandSupport::fail(FileError::invalidValue(
                *taken + " Give --replace to overwrite it, or another --name."));
    const ExportOutcome outcome = CommandSupport::check(
        exporter.exportEvent(event.event.event, folder, name, format, args.flag("replace")));
    io.out << outcome.destination.string() << '\n';
    return 0;
}

int showStatistics(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    const PreparedEvent event = prepared(context, args.positional()[0]);
    Store& store = CommandSupport::startedStore(context);
    const Stats stats = CommandSupport::check(ComputeStatistics(store, event.event.event));
    for (const auto& [name, value] : statsFields(stats))
        io.out << name << ' ' << value << '\n';
    return 0;
}

}  // namespace

void registerHandCommands(CommandRegistry& registry) {
    registry.add({"prepare", "N",
                  "Prepare event N, dealing its boards when it has none; prints the board count",
                  prepareEvent});
    registry.add({"import", "FILE [--format bri|pbn|dup|dge]",
                  "Import a deal file as a new event (the format by the file's extension unless "
                  "given; BRI for others)",
                  importDeals});
    registry.add({"export", "N [--folder DIR] [--name NAME] [--format bri|pbn|dup|dge] [--replace]",
                  "Export the deals of event N to a deal file; prints its path. A file of "
                  "another event there is replaced only with --replace",
                  exportDeals});
    registry.add(
        {"stats", "N", "Compute the statistics of event N's deals and print them", showStatistics});
}

}  // namespace tarvo
