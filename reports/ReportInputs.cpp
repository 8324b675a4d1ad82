#include "reports/ReportInputs.h"

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/KeyedHandGenerator.h"
#include "hands/SetKey.h"
#include "shell/AppContext.h"

namespace tarvo::reports {

namespace {
// "Sealed 07/12/2026 · SHA-256 commitment 9f86…" and, once revealed, "Key revealed … ".
std::vector<std::string> sealLines(Store& store, std::int32_t event) {
    const auto record = keyOfStoredDeals(store, event);
    const auto key = record ? SetKey::fromHex(record->key) : std::nullopt;
    if (!key || record->sealed == 0)
        return {};
    std::string sealed = "Sealed " + DayNumber::format(record->sealed) +
                         " \u00b7 SHA-256 commitment " + key->commitment();
    if (!record->publicValue.empty())
        sealed += " \u00b7 public value " + record->publicValue;
    std::vector<std::string> lines{sealed};
    if (record->revealed != 0)
        lines.push_back("Key revealed " + DayNumber::format(record->revealed) + ": " + key->hex());
    return lines;
}
}  // namespace

Result<ReportInputs> ReportInputs::load(Store& store, const AppContext& context,
                                        std::int32_t event) {
    ReportInputs inputs;
    auto found = store.events().fetch(event);
    if (!found)
        return FileError::notFound("Event " + std::to_string(event) + " does not exist.");
    inputs.event = *found;
    inputs.config = store.config().fetch().value_or(Config{});
    inputs.merixDetails = context.merixDetails;
    if (auto category = store.categories().fetch(inputs.event.category))
        inputs.category = category->description;
    inputs.hands = store.hands().ofEvent(event);
    inputs.analysis = DoubleDummyAnalyser::storedResults(store, event);
    inputs.seal = sealLines(store, event);
    return inputs;
}

std::int32_t ReportInputs::highestBoard() const {
    std::int32_t highest = 0;
    for (const auto& hand : hands)
        highest = std::max(highest, hand.number);
    return highest;
}

std::vector<const Hand*> ReportInputs::inRange(std::int32_t start, std::int32_t end) const {
    std::vector<const Hand*> kept;
    for (const auto& hand : hands)
        if (hand.number >= start && hand.number <= end)
            kept.push_back(&hand);
    return kept;
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString holdingField(Seat seat, Suit suit) {
    static const char* seats[] = {"N", "S", "W", "E"};
    static const char* suits[] = {"", "C", "D", "H", "S"};
    return QStringLiteral("HAN:%1%2")
        .arg(QLatin1String(seats[static_cast<int>(seat)]),
             QLatin1String(suits[static_cast<int>(suit)]));
}

Fields handFields(const Hand& hand) {
    Fields fields;
    fields.insert(QStringLiteral("HAN:NUMBER"), QString::number(hand.number));
    fields.insert(QStringLiteral("HAN:DEALER"), text(hand.dealer));
    fields.insert(QStringLiteral("HAN:VUL"), text(hand.vul));
    for (Seat seat : kRecordSeatOrder)
        for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs})
            fields.insert(holdingField(seat, suit), text(hand.suit(seat, suit)));
    return fields;
}

Fields commonFields(const ReportInputs& inputs) {
    const Config& config = inputs.config;
    const Event& event = inputs.event;
    Fields fields;
    fields.insert(QStringLiteral("CON:REPHEADER"), text(config.repHeader));
    fields.insert(QStringLiteral("CON:REPFOOT1"), text(config.repFoot1));
    fields.insert(QStringLiteral("CON:REPFOOT2"), text(config.repFoot2));
    fields.insert(QStringLiteral("CON:REPFOOT3"), text(config.repFoot3));
    fields.insert(QStringLiteral("CON:REPFOOT4"), text(config.repFoot4));
    fields.insert(QStringLiteral("CON:TRAVELHEAD1"), text(config.travelHead1));
    fields.insert(QStringLiteral("CON:TRAVELLHEAD2"), text(config.travellHead2));
    fields.insert(QStringLiteral("EVE:NAME"), text(event.name));
    fields.insert(QStringLiteral("EVE:DESCRIPTION"), text(event.description));
    fields.insert(QStringLiteral("EVE:DATE"), text(DayNumber::format(event.date)));
    fields.insert(QStringLiteral("EDESCRIPT"), text(event.description));
    fields.insert(QStringLiteral("ESPONSOR"), text(event.sponsor));
    fields.insert(QStringLiteral("G:MERIXDETAILS"), text(inputs.merixDetails));
    for (std::size_t line = 0; line < 2; ++line)
        fields.insert(QStringLiteral("G:SEAL%1").arg(line + 1),
                      line < inputs.seal.size() ? text(inputs.seal[line]) : QString());
    return fields;
}

}  // namespace tarvo::reports
