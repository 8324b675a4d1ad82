#include <unistd.h>

#include <iostream>
#include <ostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/Store.h"
#include "hands/AnalysisText.h"
#include "hands/DoubleDummyAnalyser.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"

namespace tarvo {

namespace {

// Solves what is missing, then prints every board's table and par.
int analyseEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"format"}, 1, 1);
    const std::string format = args.option("format").value_or("text");
    if (format != "text" && format != "pbn")
        throw UsageError("The format must be text or pbn, not '" + format + "'.");
    const auto number = static_cast<std::int32_t>(
        CommandSupport::number(args.positional()[0], "event number", 1, 32767));
    CommandSupport::startedStore(context);
    const PreparedEvent event = CommandSupport::check(PrepareEvent(context, number));
    Store& store = CommandSupport::startedStore(context);

    // The progress line only on a terminal, where "\r" rewrites it.
    const bool terminal = &io.err == &std::cerr && isatty(STDERR_FILENO) == 1;
    DdsSolver solver;
    DoubleDummyAnalyser analyser(store, solver);
    const AnalysisOutcome outcome =
        CommandSupport::check(analyser.analyse(event.event.event, [&](int done, int total) {
            if (terminal && total > 0)
                io.err << "\rAnalysing board " << done << " of " << total << std::flush;
            return true;
        }));
    if (terminal && outcome.solved + static_cast<int>(outcome.failures.size()) > 0)
        io.err << '\n' << std::flush;

    const auto results = DoubleDummyAnalyser::storedResults(store, event.event.event);
    for (const Hand& hand : store.hands().ofEvent(event.event.event)) {
        const auto result = results.find(hand.number);
        if (result == results.end())
            continue;
        io.out << (format == "pbn" ? AnalysisText::pbn(hand, result->second)
                                   : AnalysisText::text(hand, result->second))
               << (format == "pbn" ? "\r\n" : "\n");
    }
    for (const BoardFailure& failure : outcome.failures)
        io.err << "Board " << failure.board << " could not be analysed: " << failure.reason << '\n';
    io.out << std::flush;
    return outcome.failures.empty() ? 0 : 1;
}

}  // namespace

void registerAnalysisCommands(CommandRegistry& registry) {
    registry.add({"analyse", "N [--format text|pbn]",
                  "Solve the double-dummy table and par of every board of event N that has none "
                  "yet, and print them",
                  analyseEvent});
}

}  // namespace tarvo
