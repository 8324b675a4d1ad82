#include "app/commands/CommandSupport.h"

#include "app/commands/UsageError.h"
#include "shell/AppContext.h"
#include "shell/Startup.h"

namespace tarvo {

std::int64_t CommandSupport::number(const std::string& text, const std::string& what,
                                    std::int64_t low, std::int64_t high) {
    bool digits = !text.empty() && text.size() <= 12;
    std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (start == text.size())
        digits = false;
    for (std::size_t i = start; digits && i < text.size(); ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    if (!digits)
        throw UsageError("The " + what + " must be a number: '" + text + "'.");
    std::int64_t value = std::stoll(text);
    if (value < low || value > high)
        throw UsageError("The " + what + " must be from " + std::to_string(low) + " to " +
                         std::to_string(high) + ": " + text + ".");
    return value;
}

void CommandSupport::expect(const CommandArgs& args, const std::set<std::string>& known,
                            std::size_t minimum, std::size_t maximum) {
    auto unknown = args.unknownOptions(known);
    if (!unknown.empty())
        throw UsageError("Unknown option --" + unknown.front() + ".");
    std::size_t count = args.positional().size();
    if (count < minimum)
        throw UsageError("Missing argument.");
    if (count > maximum)
        throw UsageError("Too many arguments: '" + args.positional()[maximum] + "'.");
}

Store& CommandSupport::startedStore(AppContext& context) {
    auto report = Startup(context).run();
    if (!report)
        fail(report.error());
    if (!report.value().damagedFiles.empty()) {
        std::string label(dataFileInfo(report.value().damagedFiles.front()).label);
        throw CommandFailure("The data file " + label + " is damaged. Run 'tarvo files fix " +
                             label + "' to repair it.");
    }
    return *check(context.store());
}

std::string CommandSupport::lineBreaks(std::string text) {
    for (char& c : text)
        if (c == '|')
            c = '\n';
    return text;
}

void CommandSupport::fail(const FileError& error) {
    throw CommandFailure(lineBreaks(error.title + ": " + error.text));
}

}  // namespace tarvo
