#include "shell/PrepareEvent.h"

#include <string>
#include <vector>

#include "data/DayNumber.h"
#include "hands/HandGenerator.h"
#include "hands/KeyedHandGenerator.h"
#include "shell/AppContext.h"
#include "shell/ConfigDefaults.h"

namespace tarvo {

namespace {
constexpr std::size_t kReportNameWidth = 30;
constexpr int kBarCoded = 1;
constexpr int kStandard = 2;

void setContextValues(AppContext& context, const Event& event, const Config& config) {
    context.currentEvent = event.event;
    context.lastBoard = event.boards;
    context.eventName = event.name.substr(0, kReportNameWidth);
    context.eDescript = event.description;
    context.eSponsor = event.sponsor;
    context.travellerStyle = config.travellerStyle();
    context.handRecordStyle = config.handRecordStyle();
    context.transferType = config.outputTypeStyle();
    context.showBacks = config.showBacks();
    context.backDesign = context.showBacks ? ConfigDefaults::cardBackDesign(config) : 0;
    context.cardKind = config.barCoded() ? kBarCoded : kStandard;
}

constexpr const char* kLostTitle = "Deals Lost";
constexpr const char* kAskRedeal =
    "|Deal new boards for it now? Hand records printed earlier "
    "will no longer match the boards.";
constexpr const char* kRefusedRedeal =
    "|It is not dealt afresh from the command line: import its deals from a deal file, or "
    "deal it afresh from the event browser, which asks first.";

std::string lostDealsText(const Event& event, const std::vector<std::int32_t>& boards) {
    if (!boards.empty() && boards.front() == HandTable::kUnknownBoards)
        return "The deals of event " + std::to_string(event.event) + " (\"" + event.name +
               "\") may have been lost when its data file was repaired: which boards it had "
               "could not be told.";
    std::string list;
    for (std::size_t i = 0; i < boards.size() && i < 10; ++i)
        list += (i ? ", " : "") + std::to_string(boards[i]);
    if (boards.size() > 10)
        list += " ...";
    return "The deals of event " + std::to_string(event.event) + " (\"" + event.name +
           "\") could not be read back when its data file was repaired (boards " + list + ").";
}

Result<int> generate(Store& store, std::int32_t event, RandomSource* random) {
    if (random)
        return HandGenerator(store, *random).GenerateHands(event);
    return KeyedHandGenerator(store, DayNumber::today()).GenerateHands(event);
}
}  // namespace

Result<PreparedEvent> PrepareEvent(AppContext& context, std::int32_t eventNumber,
                                   RandomSource* random) {
    auto opened = context.store();
    if (!opened)
        return opened.error();
    Store& store = *opened.value();
    // Boards are never made for an event whose files stand in for damaged ones: they could
    // not be stored, or would pass for deals that were lost.
    if (auto damage = store.damageOf({DataFile::Events, DataFile::Hand}))
        return *damage;

    PreparedEvent prepared;
    auto event = store.events().fetch(eventNumber);
    if (!event)
        return FileError::notFound("Event " + std::to_string(eventNumber) + " does not exist.");
    prepared.event = *event;
    setContextValues(context, prepared.event, store.config().fetch().value_or(Config{}));

    prepared.handCount = store.hands().countOfEvent(eventNumber);
    if (prepared.handCount == 0) {
        auto lost = store.hands().lostBoards(eventNumber);
        if (!lost.empty()) {
            std::string text = lostDealsText(prepared.event, lost);
            if (!context.confirmRedeal || !context.confirmRedeal(kLostTitle, text + kAskRedeal))
                return FileError{FileErrorKind::InvalidValue, kLostTitle, text + kRefusedRedeal};
        }
        // Counted again inside the generation's write transaction: another program may have
        // dealt the event meanwhile, and then its deals are used.
        auto made = generate(store, eventNumber, random);
        if (!made && store.hands().countOfEvent(eventNumber) == 0)
            return made.error();
        prepared.generated = made && made.value() > 0;
        prepared.handCount = store.hands().countOfEvent(eventNumber);
        if (prepared.generated && !lost.empty()) {
            if (auto cleared = store.hands().clearLostBoards(eventNumber); !cleared)
                return cleared.error();
        }
    }
    prepared.firstBoard = store.hands().first(eventNumber);
    return prepared;
}

}  // namespace tarvo
