#include "dealer/HandLayout.h"

#include <array>

#include "hands/Card.h"

namespace tarvo {

namespace {

struct SeatRow {
    Seat seat;
    int x, y;    // first card
    int dx, dy;  // step per card
};

constexpr std::array<SeatRow, 4> kRows{{
    {Seat::North, 100, 70, 25, 0},
    {Seat::South, 100, 320, 25, 0},
    {Seat::West, 10, 65, 0, 22},
    {Seat::East, 490, 65, 0, 22},
}};

}  // namespace

int HandLayout::faceValue(int cardNumber) {
    const int suitIndex = (cardNumber - 1) / 13;
    int r = cardNumber % 13;
    if (r == 0)
        r = 13;
    r += 1;
    if (r == 14)
        r = 1;
    return 4 * (r - 1) + suitIndex;
}

int HandLayout::backValue(int design) {
    return design + 53 + (design > 12 ? 1 : 0);
}

std::vector<CardPlacement> HandLayout::place(const Hand& hand, const Look& look) {
    std::vector<CardPlacement> cards;
    cards.reserve(52);
    for (const SeatRow& row : kRows) {
        const std::string& text =
            look.smartSuitDisplay ? hand.altCards(row.seat) : hand.cards(row.seat);
        int x = row.x;
        int y = row.y;
        for (std::size_t pair = text.size() / 2; pair-- > 0;) {
            auto card = Card::fromText(std::string_view(text).substr(pair * 2, 2));
            if (!card)
                continue;
            int value = look.showBacks ? backValue(look.backDesign) : faceValue(card->number());
            cards.push_back({row.seat, card->number(), value, look.showBacks ? 1 : 0, x, y});
            x += row.dx;
            y += row.dy;
        }
    }
    return cards;
}

}  // namespace tarvo
