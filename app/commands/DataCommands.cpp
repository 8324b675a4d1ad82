#include <filesystem>
#include <iomanip>
#include <ostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/DayNumber.h"
#include "data/FileMaintenance.h"
#include "shell/AppContext.h"
#include "shell/CategoryLookup.h"
#include "shell/EventRules.h"
#include "shell/Startup.h"

namespace tarvo {

namespace {

std::string limited(const std::string& text, std::size_t width, const std::string& what) {
    if (text.size() > width)
        throw UsageError("The " + what + " can hold at most " + std::to_string(width) +
                         " characters; '" + text + "' has " + std::to_string(text.size()) + ".");
    return text;
}

int addEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"category", "boards", "date", "description", "sponsor"}, 1, 1);
    Event event = EventRules::newEvent(DayNumber::today());
    event.name = limited(args.positional()[0], EventRules::kNameWidth, "event name");
    if (event.name.find_first_not_of(' ') == std::string::npos)
        throw UsageError("You MUST enter an Unique Event Name.");
    auto category = args.option("category");
    if (!category)
        throw UsageError("Required. Select a category for this event (--category ID).");
    event.category =
        static_cast<std::int32_t>(CommandSupport::number(*category, "category", 1, 32767));
    event.boards = static_cast<std::int32_t>(
        CommandSupport::number(args.option("boards").value_or(std::to_string(event.boards)),
                               "number of boards", 0, EventRules::kMaxBoards));
    if (auto date = args.option("date")) {
        auto day = DayNumber::parse(*date);
        if (!day)
            throw UsageError("The date must be a real date written dd/mm/yyyy: '" + *date + "'.");
        event.date = *day;
    }
    event.description = limited(args.option("description").value_or(""), 50, "description");
    event.sponsor = limited(args.option("sponsor").value_or(""), 50, "sponsor");
    EventRules::nameAccepted(event);

    Store& store = CommandSupport::startedStore(context);
    if (!CategoryLookup(store.categories()).find(event.category))
        throw CommandFailure("Category " + std::to_string(event.category) +
                             " does not exist. Run 'tarvo category list' to see the categories.");
    Event stored = CommandSupport::check(store.events().insert(event));
    io.out << stored.event << '\n';
    return 0;
}

int listEvents(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandSupport::expect(CommandArgs(words), {}, 0, 0);
    Store& store = CommandSupport::startedStore(context);
    for (const Event& event : store.events().byNumber()) {
        auto category = store.categories().fetch(event.category);
        io.out << std::setw(5) << event.event << "  " << std::left << std::setw(50) << event.name
               << std::right << std::setw(6) << event.boards << "  " << std::setw(10)
               << DayNumber::format(event.date) << "  "
               << (category ? category->description : std::to_string(event.category)) << '\n';
    }
    return 0;
}

std::int32_t eventNumber(const std::string& text) {
    return static_cast<std::int32_t>(CommandSupport::number(text, "event number", 1, 32767));
}

int deleteEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    std::int32_t number = eventNumber(args.positional()[0]);
    Store& store = CommandSupport::startedStore(context);
    auto event = store.events().fetch(number);
    if (!event)
        throw CommandFailure("Event " + std::to_string(number) + " does not exist.");
    std::int64_t boards = store.hands().countOfEvent(number);
    CommandSupport::check(store.events().remove(number));
    io.out << "Deleted event " << number << " (" << event->name << ") and its " << boards
           << " boards.\n";
    return 0;
}

int listCategories(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandSupport::expect(CommandArgs(words), {}, 0, 0);
    Store& store = CommandSupport::startedStore(context);
    for (const Category& category : store.categories().byDescription())
        io.out << std::setw(5) << category.id << "  " << category.description << '\n';
    return 0;
}

int addCategory(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    Category category;
    category.description = limited(args.positional()[0], 50, "category description");
    Store& store = CommandSupport::startedStore(context);
    io.out << CommandSupport::check(store.categories().insert(category)).id << '\n';
    return 0;
}

int deleteCategory(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 1);
    auto id = static_cast<std::int32_t>(
        CommandSupport::number(args.positional()[0], "category number", 1, 32767));
    Store& store = CommandSupport::startedStore(context);
    CommandSupport::check(store.categories().remove(id));
    io.out << "Deleted category " << id << ".\n";
    return 0;
}

int maintainFiles(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 1, 7);
    MaintenanceAction action;
    if (!FileMaintenance::parseAction(args.positional()[0], action))
        throw UsageError("Unknown action '" + args.positional()[0] +
                         "': use info, build, pack, release, fix, freshen or create.");
    std::vector<DataFile> files;
    for (std::size_t i = 1; i < args.positional().size(); ++i) {
        const DataFileInfo* info = findDataFile(args.positional()[i]);
        if (!info)
            throw UsageError("Unknown file '" + args.positional()[i] +
                             "': use Category, Config, Events, Hand, Labels or stats.");
        files.push_back(info->file);
    }
    if (files.empty())
        files.assign(kAllDataFiles.begin(), kAllDataFiles.end());

    context.closeStore();
    if (action == MaintenanceAction::Create) {
        std::error_code error;
        std::filesystem::create_directories(context.paths().dataFolder, error);
        if (error)
            throw CommandFailure("The data folder " + context.paths().dataFolder.string() +
                                 " cannot be made: " + error.message());
    }
    Startup startup(context);
    std::string badFile = startup.badFile();
    FileMaintenance maintenance(context.paths().dataFolder);
    int exitCode = 0;
    for (DataFile file : files) {
        std::string label(dataFileInfo(file).label);
        auto result = maintenance.run(action, file);
        if (!result) {
            io.err << std::left << std::setw(10) << label << result.error().title << ": "
                   << CommandSupport::lineBreaks(result.error().text) << '\n';
            exitCode = 1;
            continue;
        }
        io.out << std::left << std::setw(10) << label << std::right << std::setw(10)
               << result.value().records << "  " << result.value().diskName << '\n';
        if (!result.value().note.empty())
            io.out << CommandSupport::lineBreaks(result.value().note) << '\n';
        if (action == MaintenanceAction::Fix && badFile == label) {
            if (auto cleared = startup.clearBadFile(); !cleared)
                io.err << CommandSupport::lineBreaks(cleared.error().text) << '\n';
        }
    }
    return exitCode;
}

}  // namespace

void registerDataCommands(CommandRegistry& registry) {
    registry.add({"event add",
                  "NAME --category ID [--boards N] [--date dd/mm/yyyy] [--description TEXT] "
                  "[--sponsor TEXT]",
                  "Add an event (24 boards and today's date unless told); prints its number.",
                  addEvent});
    registry.add({"event list", "", "List the events.", listEvents});
    registry.add({"event delete", "N", "Delete event N with all of its boards.", deleteEvent});
    registry.add({"category list", "", "List the categories by description.", listCategories});
    registry.add(
        {"category add", "DESCRIPTION", "Add a category; prints its number.", addCategory});
    registry.add(
        {"category delete", "ID", "Delete a category that no event uses.", deleteCategory});
    registry.add({"files", "info|build|pack|release|fix|freshen|create [FILE...]",
                  "Maintain the data files (all of them when none is named).", maintainFiles});
}

}  // namespace tarvo
