#include "hands/DgeFormat.h"

#include <array>

#include "hands/BoardConditions.h"
#include "hands/DealRecords.h"
#include "hands/PrintableText.h"

namespace tarvo {

namespace {
constexpr std::array<Seat, 4> kFileSeats{Seat::North, Seat::East, Seat::South, Seat::West};
constexpr std::array<Suit, 4> kSuitOrder{Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
constexpr std::array<char, 4> kMarkers{'\x06', '\x03', '\x04', '\x05'};
constexpr std::size_t kHandSize = 17;

std::string_view markerName(std::size_t suit) {
    static constexpr std::array<std::string_view, 4> kNames{"spade", "heart", "diamond", "club"};
    return kNames[suit];
}
}  // namespace

Result<Deal> DgeFormat::parseHands(std::string_view hands) {
    if (hands.size() < kHandsSize)
        return FileError::invalidValue("the hands take " + std::to_string(hands.size()) +
                                       " bytes instead of 68.");
    DealBuilder builder;
    for (std::size_t s = 0; s < kFileSeats.size(); ++s) {
        const Seat seat = kFileSeats[s];
        const std::string_view hand = hands.substr(s * kHandSize, kHandSize);
        const std::string who(seatName(seat));
        std::size_t suit = 0;
        if (hand[0] != kMarkers[0])
            return FileError::invalidValue(who + "'s hand \"" + printableText(hand) +
                                           "\" does not start with the spade marker.");
        for (std::size_t at = 1; at < hand.size(); ++at) {
            const char c = hand[at];
            if (suit + 1 < kMarkers.size() && c == kMarkers[suit + 1]) {
                ++suit;
                continue;
            }
            const auto card = Card::fromRankChar(kSuitOrder[suit], c);
            if (!card)
                return FileError::invalidValue(
                    who + "'s hand \"" + printableText(hand) + "\" has \"" +
                    printableText(std::string_view(&c, 1)) + "\" among its " +
                    std::string(markerName(suit)) + "s, which is no rank or suit marker.");
            if (auto problem = builder.place(seat, *card))
                return FileError::invalidValue(*problem);
        }
        if (suit != kMarkers.size() - 1)
            return FileError::invalidValue(who + "'s hand \"" + printableText(hand) +
                                           "\" does not have the four suit markers in order.");
        if (builder.count(seat) != 13)
            return FileError::invalidValue(who + " has " + std::to_string(builder.count(seat)) +
                                           " cards instead of 13.");
    }
    return builder.build();
}

Result<std::vector<Deal>> DgeFormat::parse(std::string_view bytes) {
    return readDealRecords(bytes, kRecordSize, kHandsSize, &DgeFormat::parseHands);
}

void DgeFormat::appendHands(std::string& out, const Deal& deal) {
    for (Seat seat : kFileSeats) {
        const auto& cards = deal.cards(seat);
        for (std::size_t suit = 0; suit < kSuitOrder.size(); ++suit) {
            out.push_back(kMarkers[suit]);
            for (auto card = cards.rbegin(); card != cards.rend(); ++card)
                if (card->suit() == kSuitOrder[suit])
                    out.push_back(card->rankChar());
        }
    }
}

std::string DgeFormat::write(const std::vector<Deal>& deals) {
    std::string out;
    out.reserve(deals.size() * kRecordSize);
    for (const Deal& deal : deals) {
        appendHands(out, deal);
        out.append(kRecordSize - kHandsSize, ' ');
    }
    return out;
}

}  // namespace tarvo
