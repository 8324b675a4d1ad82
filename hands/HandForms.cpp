#include "hands/HandForms.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvo {

void WriteSeat(Hand& hand, Seat seat, std::span<const Card> cards) {
    std::vector<Card> sorted(cards.begin(), cards.end());
    std::sort(sorted.begin(), sorted.end());

    std::string& seatString = hand.cards(seat);
    seatString.clear();
    for (Card card : sorted)
        card.appendText(seatString);

    for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        hand.suit(seat, suit).clear();
    for (auto card = sorted.rbegin(); card != sorted.rend(); ++card)
        hand.suit(seat, card->suit()).push_back(card->rankChar());
}

std::string AlternateSuitOrder(std::string_view seatString) {
    std::array<std::string, 5> groups;  // indexed by suit number
    for (std::size_t at = 0; at + 2 <= seatString.size(); at += 2) {
        const std::string_view pair = seatString.substr(at, 2);
        if (auto card = Card::fromText(pair))
            groups[static_cast<std::size_t>(card->suit())].append(pair);
    }
    const auto& clubs = groups[static_cast<std::size_t>(Suit::Clubs)];
    const auto& diamonds = groups[static_cast<std::size_t>(Suit::Diamonds)];
    const auto& hearts = groups[static_cast<std::size_t>(Suit::Hearts)];
    const auto& spades = groups[static_cast<std::size_t>(Suit::Spades)];
    if (hearts.empty() || diamonds.empty())
        return std::string(seatString);
    if (!clubs.empty())
        return diamonds + clubs + hearts + spades;
    return diamonds + spades + hearts;
}

void WriteAlternateOrders(Hand& hand) {
    for (Seat seat : kRecordSeatOrder)
        hand.altCards(seat) = AlternateSuitOrder(hand.cards(seat));
}

}  // namespace tarvo
