#include "shell/PrepareEvent.h"

#include <string>

#include "hands/ChaChaRandom.h"
#include "hands/HandGenerator.h"
#include "shell/AppContext.h"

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
    context.backDesign = context.showBacks ? config.cardBacks : 0;
    context.cardKind = config.barCoded() ? kBarCoded : kStandard;
}

Result<int> generate(Store& store, std::int32_t event, RandomSource* random) {
    if (random)
        return HandGenerator(store, *random).GenerateHands(event);
    ChaChaRandom cryptographic;
    return HandGenerator(store, cryptographic).GenerateHands(event);
}
}  // namespace

Result<PreparedEvent> PrepareEvent(AppContext& context, std::int32_t eventNumber,
                                   RandomSource* random) {
    auto opened = context.store();
    if (!opened)
        return opened.error();
    Store& store = *opened.value();

    PreparedEvent prepared;
    auto event = store.events().fetch(eventNumber);
    if (!event)
        return FileError::notFound("Event " + std::to_string(eventNumber) + " does not exist.");
    prepared.event = *event;
    setContextValues(context, prepared.event, store.config().fetch().value_or(Config{}));

    prepared.handCount = store.hands().countOfEvent(eventNumber);
    if (prepared.handCount == 0) {
        auto made = generate(store, eventNumber, random);
        if (!made)
            return made.error();
        prepared.generated = made.value() > 0;
        prepared.handCount = made.value();
    }
    prepared.firstBoard = store.hands().fetch(eventNumber, 1);
    return prepared;
}

}  // namespace tarvo
