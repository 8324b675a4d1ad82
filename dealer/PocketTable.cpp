#include "dealer/PocketTable.h"

#include "hands/BoardConditions.h"
#include "hands/Card.h"

namespace tarvo {

namespace {

std::string cardText(int card) {
    auto known = Card::fromNumber(card);
    return known ? known->text() : std::to_string(card);
}

}  // namespace

PocketTable PocketTable::fromHand(const Hand& hand, bool alternateStrings) {
    PocketTable table;
    for (Seat seat : kRecordSeatOrder) {
        const std::string& cards = alternateStrings ? hand.altCards(seat) : hand.cards(seat);
        if (cards.size() != 26) {
            table.noteProblem(std::string(seatName(seat)) + " does not hold 13 cards");
        }
        for (std::size_t i = 0; i + 1 < cards.size(); i += 2) {
            auto card = Card::fromText(std::string_view(cards).substr(i, 2));
            if (!card) {
                table.noteProblem(std::string(seatName(seat)) + " holds \"" + cards.substr(i, 2) +
                                  "\", which is not a card number");
                continue;
            }
            table.place(seat, card->number());
        }
    }
    table.checkEveryCardPlaced();
    return table;
}

PocketTable PocketTable::fromSeatCards(const std::array<std::vector<int>, 4>& cardsBySeat) {
    PocketTable table;
    for (Seat seat : kRecordSeatOrder) {
        const auto& cards = cardsBySeat[static_cast<std::size_t>(seat)];
        if (cards.size() != 13) {
            table.noteProblem(std::string(seatName(seat)) + " does not hold 13 cards");
        }
        for (int card : cards)
            table.place(seat, card);
    }
    table.checkEveryCardPlaced();
    return table;
}

std::uint8_t PocketTable::pocketOf(Seat seat) {
    switch (seat) {
        case Seat::South:
            return 1;
        case Seat::West:
            return 2;
        case Seat::East:
            return 3;
        case Seat::North:
            break;
    }
    return 4;
}

Seat PocketTable::seatOfPocket(std::uint8_t pocket) {
    switch (pocket) {
        case 1:
            return Seat::South;
        case 2:
            return Seat::West;
        case 3:
            return Seat::East;
        default:
            return Seat::North;
    }
}

std::uint8_t PocketTable::codeToSend(int card) const {
    std::uint8_t code = pocket(card);
    return code >= 1 && code <= 4 ? code : 4;
}

void PocketTable::place(Seat seat, int card) {
    if (card < 1 || card > kCards) {
        noteProblem(std::string(seatName(seat)) + " holds " + std::to_string(card) +
                    ", which is not a card number");
        return;
    }
    auto& entry = pockets_[static_cast<std::size_t>(card)];
    if (entry != 0) {
        noteProblem("card " + cardText(card) + " is held by " +
                    std::string(seatName(seatOfPocket(entry))) + " and " +
                    std::string(seatName(seat)));
        return;
    }
    entry = pocketOf(seat);
}

void PocketTable::noteProblem(std::string text) {
    if (problem_.empty())
        problem_ = std::move(text);
}

void PocketTable::checkEveryCardPlaced() {
    for (int card = 1; card <= kCards; ++card) {
        if (pockets_[static_cast<std::size_t>(card)] == 0) {
            noteProblem("card " + cardText(card) + " is in no hand");
        }
    }
}

}  // namespace tarvo
