#include "hands/Deal.h"

#include <algorithm>

#include "hands/BoardConditions.h"
#include "hands/HandForms.h"

namespace tarvo {

namespace {
constexpr std::size_t kSeatSize = 13;

FileError dealProblem(const std::string& text) {
    return FileError::invalidValue(text);
}
}  // namespace

void Deal::writeTo(Hand& hand) const {
    for (Seat seat : kRecordSeatOrder)
        WriteSeat(hand, seat, cards(seat));
    WriteAlternateOrders(hand);
}

Result<Deal> Deal::fromHand(const Hand& hand) {
    DealBuilder builder;
    for (Seat seat : kRecordSeatOrder) {
        const std::string& text = hand.cards(seat);
        if (text.size() != 2 * kSeatSize)
            return dealProblem(std::string(seatName(seat)) + "'s cards are \"" + text +
                               "\", not 13 two-digit card numbers.");
        for (std::size_t at = 0; at < text.size(); at += 2) {
            const auto card = Card::fromText(std::string_view(text).substr(at, 2));
            if (!card)
                return dealProblem(std::string(seatName(seat)) + " has \"" + text.substr(at, 2) +
                                   "\", which is no card number 01 to 52.");
            if (auto problem = builder.place(seat, *card))
                return dealProblem(*problem);
        }
    }
    return builder.build();
}

std::optional<std::string> DealBuilder::place(Seat seat, Card card) {
    auto& holder = holders_[static_cast<std::size_t>(card.number())];
    if (holder)
        return "The " + card.name() + " is held by " + std::string(seatName(*holder)) +
               (*holder == seat ? " twice." : " and by " + std::string(seatName(seat)) + ".");
    auto& cards = seats_[static_cast<std::size_t>(seat)];
    if (cards.size() >= kSeatSize)
        return std::string(seatName(seat)) + " has more than 13 cards.";
    holder = seat;
    cards.push_back(card);
    return std::nullopt;
}

void DealBuilder::giveRemainingTo(Seat seat) {
    for (int number = 1; number <= Card::kCount; ++number)
        if (!holders_[static_cast<std::size_t>(number)])
            place(seat, *Card::fromNumber(number));
}

Result<Deal> DealBuilder::build() const {
    Deal deal;
    for (Seat seat : kRecordSeatOrder) {
        auto cards = seats_[static_cast<std::size_t>(seat)];
        if (cards.size() != kSeatSize)
            return dealProblem(std::string(seatName(seat)) + " has " +
                               std::to_string(cards.size()) + " cards instead of 13.");
        std::sort(cards.begin(), cards.end());
        for (Card card : cards)
            deal.holders_[static_cast<std::size_t>(card.number())] = seat;
        deal.seats_[static_cast<std::size_t>(seat)] = std::move(cards);
    }
    return deal;
}

}  // namespace tarvo
