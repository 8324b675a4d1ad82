/*
 * Implements the print commands for hand records, travellers, statistics and board labels, and
 * registers them. Every handler checks its options and builds a PrintJob through `prepare`. That
 * step parses the event number, requires an output file, starts the store, runs PrepareEvent and
 * loads the report inputs. The handler then builds a report document and passes it to `finish`,
 * which writes the PDF and prints the page count. An empty document or empty range prints
 * kNoRecords to the error stream and returns 1. Hand records can also, or instead, be written as
 * one web page, and style E solves missing double-dummy analyses first. Each handler keeps a
 * reports::PaintingSession alive while its report is built and written.
 */
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <iostream>
#include <ostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/HandStatistics.h"
#include "hands/TransferFile.h"
#include "reports/BoardRange.h"
#include "reports/HandRecordPage.h"
#include "reports/HandRecordReport.h"
#include "reports/LabelReport.h"
#include "reports/PaintingSession.h"
#include "reports/PdfOutput.h"
#include "reports/SectionCaption.h"
#include "reports/StatsReport.h"
#include "reports/TravellerReport.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"

namespace tarvo {

namespace {

// The one message printed, with exit code 1, whenever a report would have nothing to show.
const std::string kNoRecords = "There are no records available to process.";

// The loaded report inputs and the PDF path; the path is empty when only --html was given.
struct PrintJob {
    reports::ReportInputs inputs;
    std::string pdf;
};

// PrepareEvent, then what the report reads. Without `webPage` the PDF file must be named.
PrintJob prepare(AppContext& context, const CommandArgs& args, bool webPage = false) {
    const auto event = static_cast<std::int32_t>(
        CommandSupport::number(args.positional()[0], "event number", 1, 32767));
    const std::string pdf = args.option("pdf").value_or("");
    // Only when webPage is set may --html stand in for --pdf. For example, "print handrecords 3
    // --html out.html" passes, while travellers without --pdf always throws. The check comes
    // before the store is started.
    if (pdf.empty() && (!webPage || args.option("html").value_or("").empty()))
        throw UsageError(webPage ? "The option --pdf FILE or --html FILE is needed."
                                 : "The option --pdf FILE is needed.");
    Store& store = CommandSupport::startedStore(context);
    CommandSupport::check(PrepareEvent(context, event));
    // The inputs are loaded after PrepareEvent, so they see the prepared event.
    return {CommandSupport::check(reports::ReportInputs::load(store, context, event)), pdf};
}

// The web page of the boards in the range; the number of boards it shows.
int writeWebPage(const PrintJob& job, const reports::BoardRange& boards, const std::string& file,
                 CommandIo& io) {
    // When no board falls in the range, no file is written and the handler returns 1.
    const auto shown = job.inputs.inRange(boards.start(), boards.end()).size();
    if (shown == 0) {
        io.err << kNoRecords << std::endl;
        return 1;
    }
    CommandSupport::check(writeWholeFile(
        file, reports::HandRecordPage::write(job.inputs, boards.start(), boards.end())));
    // Prints the file and the board count, with "board" for exactly one.
    io.out << file << ": " << shown << (shown == 1 ? " board" : " boards") << std::endl;
    return 0;
}

// The range prompt's rules, as if the values had been typed.
reports::BoardRange range(const CommandArgs& args, const reports::ReportInputs& inputs) {
    // The range starts from the event's board count and highest board. --from and --to override it
    // within -999..9999 before accept settles the values.
    reports::BoardRange range(inputs.event.boards, inputs.highestBoard());
    if (auto from = args.option("from"))
        range.setStart(
            static_cast<std::int32_t>(CommandSupport::number(*from, "From", -999, 9999)));
    if (auto to = args.option("to"))
        range.setEnd(static_cast<std::int32_t>(CommandSupport::number(*to, "To", -999, 9999)));
    range.accept();
    return range;
}

std::string styleLetter(const CommandArgs& args, const std::string& fromSettings,
                        const std::string& allowed) {
    if (auto style = args.option("style")) {
        // The style must be a single character found in allowed, and the match is case-sensitive,
        // so "e" is refused where "ABCDE" is allowed.
        if (style->size() != 1 || allowed.find((*style)[0]) == std::string::npos)
            throw UsageError("The style must be one of " + allowed + ", not '" + *style + "'.");
        return *style;
    }
    return fromSettings.empty() ? "A" : fromSettings;
}

int finish(const reports::ReportDocument& document, const std::string& pdf, CommandIo& io) {
    if (document.empty()) {
        io.err << kNoRecords << std::endl;
        return 1;
    }
    // writePdf reports failure as non-empty text, which becomes a CommandFailure.
    const QString failure = reports::writePdf(document, QString::fromStdString(pdf));
    if (!failure.isEmpty())
        throw CommandFailure(failure.toStdString());
    // The page count is printed, with "page" for exactly one.
    io.out << pdf << ": " << document.pageCount()
           << (document.pageCount() == 1 ? " page" : " pages") << std::endl;
    return 0;
}

// Style E prints each board's analysis: solve the boards to be printed that have none first.
std::map<int, BoardResult> analysedBoards(AppContext& context, std::int32_t event, int first,
                                          int last, CommandIo& io) {
    Store& store = CommandSupport::startedStore(context);
    // Progress is drawn only when io.err is std::cerr and stderr is a terminal, so redirected or
    // captured error output gets no carriage-return lines.
    const bool terminal = &io.err == &std::cerr && isatty(STDERR_FILENO) == 1;
    DdsSolver solver;
    const AnalysisOutcome outcome = CommandSupport::check(
        DoubleDummyAnalyser(store, solver).analyse(event, [&](int done, int total) {
            if (terminal && total > 0)
                io.err << "\rAnalysing board " << done << " of " << total << std::flush;
            return true;
        }, first, last));
    // A newline ends the progress line once at least one board was solved.
    if (terminal && outcome.solved > 0)
        io.err << '\n' << std::flush;
    // Boards that fail are listed one by one; the command carries on with the others.
    for (const BoardFailure& failure : outcome.failures)
        io.err << "Board " << failure.board << " could not be analysed: " << failure.reason
               << std::endl;
    // The results are read back from the store for the whole event, so boards analysed earlier are
    // included.
    return DoubleDummyAnalyser::storedResults(store, event);
}

int printHandRecords(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"style", "from", "to", "pdf", "html"}, 1, 1);
    // The style is checked before any store work, so a bad --style fails early.
    const std::string letter = styleLetter(args, "", "ABCDE");
    reports::PaintingSession painting;
    PrintJob job = prepare(context, args, true);
    const std::string html = args.option("html").value_or("");
    // Without --pdf, only the web page is written and the style is not looked up.
    if (job.pdf.empty())
        return writeWebPage(job, range(args, job.inputs), html, io);
    // An explicit --style overrides the settings. The settings' value is checked only by find, and
    // an unknown value is reported as a settings error.
    const std::string chosen = args.option("style") ? letter : job.inputs.config.handRecordStyle();
    const reports::HandRecordStyle* style = reports::HandRecordStyles::find(chosen);
    if (!style)
        throw CommandFailure("The hand record style in the settings, '" + chosen +
                             "', is not one of A to E.");
    const reports::BoardRange boards = range(args, job.inputs);
    // Style E fills job.inputs.analysis for the printed range before the document or the page is
    // built.
    if (style->letter == "E")
        job.inputs.analysis =
            analysedBoards(context, job.inputs.event.event, boards.start(), boards.end(), io);
    // With the PDF, the web page shows what style E has just solved too.
    if (!html.empty())
        if (const int written = writeWebPage(job, boards, html, io); written != 0)
            return written;
    return finish(
        reports::HandRecordReport::build(*style, job.inputs, boards.start(), boards.end()), job.pdf,
        io);
}

int printTravellers(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"style", "section", "pdf"}, 1, 1);
    const std::string letter = styleLetter(args, "", "ABC");
    reports::PaintingSession painting;
    PrintJob job = prepare(context, args);
    // As with hand records, --style overrides the traveller style from the settings.
    const std::string chosen = args.option("style") ? letter : job.inputs.config.travellerStyle();
    const reports::TravellerStyle* style = reports::TravellerStyles::find(chosen);
    if (!style)
        throw CommandFailure("The traveller style in the settings, '" + chosen +
                             "', is not one of A to C.");
    const std::string section =
        reports::SectionCaption::heading(args.option("section").value_or(""));
    // The section heading is stored in the context as well as used for this report.
    context.travelSection = section;
    return finish(reports::TravellerReport::build(*style, job.inputs, section), job.pdf, io);
}

int printStats(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"pdf"}, 1, 1);
    reports::PaintingSession painting;
    PrintJob job = prepare(context, args);
    Store& store = CommandSupport::startedStore(context);
    // The statistics are computed into the store and then fetched back; an empty fetch is treated
    // as nothing to print.
    CommandSupport::check(ComputeStatistics(store, job.inputs.event.event));
    const auto stats = store.stats().fetch();
    if (!stats) {
        io.err << kNoRecords << std::endl;
        return 1;
    }
    // The report is dated today and takes merixDetails from the context.
    return finish(reports::StatsReport::build(*stats, job.inputs.event, context.merixDetails,
                                              DayNumber::today()),
                  job.pdf, io);
}

int printLabels(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"from", "to", "pdf"}, 1, 1);
    reports::PaintingSession painting;
    PrintJob job = prepare(context, args);
    const reports::BoardRange boards = range(args, job.inputs);
    Store& store = CommandSupport::startedStore(context);
    // ensureChosen returns the config the label stock is read from. A non-empty refusal from the
    // stock stops the command before any document is built.
    const Config config = CommandSupport::check(reports::LabelDefaults::ensureChosen(store));
    const reports::LabelStock stock = reports::LabelStock::fromConfig(config);
    if (const QString refusal = stock.refusal(); !refusal.isEmpty())
        throw CommandFailure(refusal.toStdString());
    return finish(reports::LabelReport::build(stock, job.inputs, boards.start(), boards.end()),
                  job.pdf, io);
}

}  // namespace

void registerPrintCommands(CommandRegistry& registry) {
    // Command names contain a space, so "print" followed by a subcommand forms one registered
    // name.
    registry.add({"print handrecords",
                  "EVENT [--style A|B|C|D|E] [--from N] [--to N] --pdf FILE | --html FILE",
                  "Print the hand records of an event's boards to a PDF file, or write them as "
                  "one web page (--html)",
                  printHandRecords});
    registry.add({"print travellers", "EVENT [--style A|B|C] [--section TEXT] --pdf FILE",
                  "Print an event's travellers to a PDF file", printTravellers});
    registry.add({"print stats", "EVENT --pdf FILE",
                  "Compute the statistics of an event's deals and print the report to a PDF file",
                  printStats});
    registry.add({"print labels", "EVENT [--from N] [--to N] --pdf FILE",
                  "Print board labels on the label stock in force to a PDF file", printLabels});
}

}  // namespace tarvo
