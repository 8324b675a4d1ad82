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
#include "shell/TransferFolder.h"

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

int importDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    Store& store = CommandSupport::startedStore(context);
    HandImporter importer(store, DayNumber::today());
    importer.onAdvise([&io](const std::string& line) { io.out << line << '\n'; });
    const ImportOutcome outcome =
        CommandSupport::check(importer.importFile(std::filesystem::path(args.positional()[0])));
    io.out << outcome.message << '\n' << outcome.event << '\n';
    return 0;
}

DealFileFormat formatNamed(const std::string& name) {
    if (name == "bri")
        return DealFileFormat::Bri;
    if (name == "pbn")
        return DealFileFormat::Pbn;
    throw UsageError("The format must be bri or pbn, not '" + name + "'.");
}

// The settings' transfer folder, else the working directory.
std::filesystem::path defaultFolder(const AppContext& context) {
    return TransferFolder::resolved(context.defaultFileLocation, std::filesystem::current_path());
}

int exportDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"folder", "name", "format"}, 1, 1);
    const DealFileFormat format = formatNamed(args.option("format").value_or("bri"));
    const PreparedEvent event = prepared(context, args.positional()[0]);
    const std::filesystem::path folder = args.option("folder")
                                             ? std::filesystem::path(*args.option("folder"))
                                             : defaultFolder(context);
    Store& store = CommandSupport::startedStore(context);
    const ExportOutcome outcome = CommandSupport::check(HandExporter(store).exportEvent(
        event.event.event, folder, args.option("name").value_or(""), format));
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
    registry.add({"import", "FILE",
                  "Import a BRI deal file (PBN when the name ends in .pbn) as a new event",
                  importDeals});
    registry.add({"export", "N [--folder DIR] [--name NAME] [--format bri|pbn]",
                  "Export the deals of event N to a deal file; prints its path", exportDeals});
    registry.add(
        {"stats", "N", "Compute the statistics of event N's deals and print them", showStatistics});
}

}  // namespace tarvo
