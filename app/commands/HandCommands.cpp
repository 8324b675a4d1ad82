/*
 * Implements the deal commands prepare, import, export and stats, and registers them with a
 * CommandRegistry. Each handler parses its words with CommandArgs and checks them with
 * CommandSupport::expect. It then starts the store through CommandSupport, runs one hands-layer
 * operation, unwraps that operation's result with CommandSupport::check, and writes plain lines to
 * io.out. Export and stats first pass the event through `prepared`, so the event is prepared
 * before its deals are read. Bad arguments throw UsageError; a successful handler returns 0.
 */
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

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
    // CommandSupport::number bounds the value to 1..32767, so the cast to int32 cannot change it.
    return static_cast<std::int32_t>(CommandSupport::number(text, "event number", 1, 32767));
}

// The event number is parsed before the store is started. The returned PreparedEvent is what check
// gives back from PrepareEvent's result.
PreparedEvent prepared(AppContext& context, const std::string& eventText) {
    const std::int32_t number = eventNumber(eventText);
    CommandSupport::startedStore(context);
    return CommandSupport::check(PrepareEvent(context, number));
}

int prepareEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    // No options are accepted, and expect is called before positional()[0] is indexed.
    CommandSupport::expect(args, {}, 1, 1);
    // Only the hand count of the prepared event is printed.
    io.out << prepared(context, args.positional()[0]).handCount << '\n';
    return 0;
}

// Maps a format name through formatNamed; any name it does not know becomes a UsageError that
// lists the five accepted names.
DealFileFormat formatCalled(const std::string& name) {
    if (auto format = formatNamed(name))
        return *format;
    throw UsageError("The format must be bri, pbn, dup, dge or lin, not '" + name + "'.");
}

int importDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    // allow-repeat is declared as a flag, so it takes no value, and expect must list it as
    // accepted as well.
    CommandArgs args(words, {"allow-repeat"});
    CommandSupport::expect(args, {"format", "allow-repeat"}, 1, 1);
    const std::filesystem::path file(args.positional()[0]);
    // An explicit --format wins; otherwise formatOfFile picks the format from the file.
    const DealFileFormat format =
        args.option("format") ? formatCalled(*args.option("format")) : formatOfFile(file);
    Store& store = CommandSupport::startedStore(context);
    HandImporter importer(store, DayNumber::today());
    // Advisory lines from the importer are printed as they arise, before the final message.
    importer.onAdvise([&io](const std::string& line) { io.out << line << '\n'; });
    importer.screenRepeats(args.flag("allow-repeat"));
    const ImportOutcome outcome = CommandSupport::check(importer.importFile(file, format));
    // Prints the outcome message and then the outcome's event, each on its own line.
    io.out << outcome.message << '\n' << outcome.event << '\n';
    return 0;
}

// The settings' transfer folder (a Windows folder keeps its closing backslash), else the
// working directory.
std::filesystem::path defaultFolder(const AppContext& context) {
    return TransferFolder::resolved(context.defaultFileLocation, std::filesystem::current_path());
}

int exportDeals(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words, {"replace"});
    CommandSupport::expect(args, {"folder", "name", "format", "replace"}, 1, 1);
    // Without --format the export uses bri.
    const DealFileFormat format = formatCalled(args.option("format").value_or("bri"));
    // The event is prepared before the folder is chosen, so a bad event number fails first.
    const PreparedEvent event = prepared(context, args.positional()[0]);
    const std::filesystem::path folder = args.option("folder")
                                             ? std::filesystem::path(*args.option("folder"))
                                             : defaultFolder(context);
    Store& store = CommandSupport::startedStore(context);
    HandExporter exporter(store);
    // An absent --name is passed on as an empty string.
    const std::string name = args.option("name").value_or("");
    // The destination is worked out before anything is written, so a clash can be reported without
    // touching the file.
    const auto destination =
        CommandSupport::check(exporter.destination(event.event.event, folder, name, format));
    // Without --replace, the exporter's conflict text gets a hint appended and goes to
    // CommandSupport::fail. With --replace, the check is skipped entirely.
    if (!args.flag("replace"))
        if (auto taken = exporter.conflict(event.event.event, destination))
            CommandSupport::fail(FileError::invalidValue(
                *taken + " Give --replace to overwrite it, or another --name."));
    // exportEvent is given the same folder, name and format as destination, together with the
    // replace flag.
    const ExportOutcome outcome = CommandSupport::check(
        exporter.exportEvent(event.event.event, folder, name, format, args.flag("replace")));
    io.out << outcome.destination.string() << '\n';
    // A warning goes to the error stream after the path has been printed, because the file already
    // exists at that point.
    if (!outcome.warning.empty())
        io.err << "The file was written. " << outcome.warning << '\n';
    return 0;
}

// Formats in fixed point with the given decimals; for example fixed(10.0 / 3, 2) gives "3.33".
std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// The statistics as a reader takes them in: points per seat, suits, then shapes with their
// share of all hands.
void printStatisticsTable(const Event& event, const Stats& s, std::ostream& out) {
    // Zero boards are treated as one, so the per-board divisions stay finite. There are four hands
    // a board: for 32 boards, hands is 128, and a shape counted 30 times shows as 30 * 100 / 128 =
    // 23.4375, printed "23.4%".
    const double boards = s.hands > 0 ? s.hands : 1;
    const double hands = 4 * boards;
    auto row = [&out](const std::string& label, const std::string& value,
                      const std::string& note = "") {
        // The label is left-aligned in 20 columns and the value right-aligned in 8; a note, if
        // any, follows after two spaces.
        out << "  " << std::left << std::setw(20) << label << std::right << std::setw(8) << value;
        if (!note.empty())
            out << "  " << note;
        out << '\n';
    };
    auto share = [&](std::int32_t count) { return fixed(100.0 * count / hands, 1) + "%"; };
    // The totals row is followed by a per-board row; for example, 320 points over 32 boards prints
    // "10.00".
    out << "Statistics of event " << event.event << ", " << event.name << ": " << s.hands
        << " boards\n\n"
        << "High-card points        North   South    West    East\n"
        << "  total             " << std::setw(9) << s.npThis << std::setw(8) << fixed(s.spThis, 0)
        << std::setw(8) << fixed(s.wpThis, 0) << std::setw(8) << s.epThis
        << "\n  per board         " << std::setw(9) << fixed(s.npThis / boards, 2) << std::setw(8)
        << fixed(s.spThis / boards, 2) << std::setw(8) << fixed(s.wpThis / boards, 2)
        << std::setw(8) << fixed(s.epThis / boards, 2) << "\n\nSuits (16 a board)\n";
    row("voids", std::to_string(s.voids));
    row("singletons", std::to_string(s.singletons),
        "A " + std::to_string(s.sa) + ", K " + std::to_string(s.sk) + ", Q " +
            std::to_string(s.sq) + ", J " + std::to_string(s.sj) + ", T " + std::to_string(s.st) +
            ", lower " + std::to_string(s.so));
    // Suit lengths from 5 upward; everything of 10 or more cards shares the last row.
    const std::pair<const char*, std::int32_t> lengths[] = {
        {"5 cards", s.l5}, {"6 cards", s.l6}, {"7 cards", s.l7},
        {"8 cards", s.l8}, {"9 cards", s.l9}, {"10 cards or more", s.l10}};
    for (const auto& [label, count] : lengths)
        row(label, std::to_string(count));
    out << "\nHand shapes (4 a board)  hands  share\n";
    // Each shape row carries its share of all hands, and "other" holds every hand outside the
    // fourteen named shapes.
    const std::pair<const char*, std::int32_t> shapes[] = {
        {"4-4-3-2", s.s4432}, {"5-3-3-2", s.s5332}, {"5-4-3-1", s.s5431}, {"5-4-2-2", s.s5422},
        {"4-3-3-3", s.s4333}, {"6-3-2-2", s.s6322}, {"6-4-2-1", s.s6421}, {"6-3-3-1", s.s6331},
        {"5-5-2-1", s.s5521}, {"4-4-4-1", s.s4441}, {"7-3-2-1", s.s7321}, {"6-4-3-0", s.s6430},
        {"5-4-4-0", s.s5440}, {"5-5-3-0", s.s5530}, {"other", s.sOther}};
    for (const auto& [label, count] : shapes)
        row(label, std::to_string(count), share(count));
}

int showStatistics(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words, {"raw"});
    CommandSupport::expect(args, {"raw"}, 1, 1);
    const PreparedEvent event = prepared(context, args.positional()[0]);
    Store& store = CommandSupport::startedStore(context);
    // Statistics are computed for the prepared event; the table and --raw only change how they are
    // printed.
    const Stats stats = CommandSupport::check(ComputeStatistics(store, event.event.event));
    if (!args.flag("raw")) {
        printStatisticsTable(event.event, stats, io.out);
        return 0;
    }
    // With --raw, each field from statsFields prints as one "name value" line.
    for (const auto& [name, value] : statsFields(stats))
        io.out << name << ' ' << value << '\n';
    return 0;
}

}  // namespace

// Each entry gives the command word, its usage text, the help text and the handler.
void registerHandCommands(CommandRegistry& registry) {
    registry.add({"prepare", "N",
                  "Prepare event N, dealing its boards when it has none; prints the board count",
                  prepareEvent});
    registry.add({"import", "FILE [--format bri|pbn|dup|dge|lin] [--allow-repeat]",
                  "Import a deal file as a new event (the format by the file's extension unless "
                  "given; BRI for others). Deals played here before are named; a set repeating "
                  "3 or more boards of an earlier one is refused without --allow-repeat",
                  importDeals});
    registry.add({"export", "N [--folder DIR] [--name NAME] [--format bri|pbn|dup|dge|lin] [--replace]",
                  "Export the deals of event N to a deal file; prints its path. A file of "
                  "another event there is replaced only with --replace",
                  exportDeals});
    registry.add({"stats", "N [--raw]",
                  "Compute the statistics of event N's deals and print them as a table (--raw: "
                  "one FIELD VALUE line each)",
                  showStatistics});
}

}  // namespace tarvo
