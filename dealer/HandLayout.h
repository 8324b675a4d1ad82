#pragma once

#include <vector>

#include "data/Hand.h"

namespace tarvo {

// One card of the dealing table as the card library is asked to draw it: the card value and
// mode, and its top left corner in table pixels (North's first card at 100, 70).
struct CardPlacement {
    Seat seat;
    int card;   // card number 1..52
    int value;  // face 0..51, or a back value
    int mode;   // 0 face, 1 back
    int x;
    int y;

    friend bool operator==(const CardPlacement&, const CardPlacement&) = default;
};

// Where and how the four hands of a board are drawn: North, South, West, East in that order,
// each from its string's last card to its first, so the later cards lie over the earlier ones.
class HandLayout {
  public:
    struct Look {
        bool smartSuitDisplay = false;  // draw from the alternating-colour strings
        bool showBacks = false;
        int backDesign = 0;  // CON:CARD_BACKS
    };

    // The card library's face value of card number 1..52: 4 × rank index + suit index, ace
    // first (the ace of clubs 0, the two of clubs 4, the king of spades 51).
    static int faceValue(int cardNumber);
    // Design 1..12 gives 54..65, 13 and 14 give 67 and 68.
    static int backValue(int design);

    // Cards of a malformed seat string that are no card numbers are left out.
    static std::vector<CardPlacement> place(const Hand& hand, const Look& look);
};

}  // namespace tarvo
