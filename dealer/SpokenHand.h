#pragma once

#include <string>

#include "data/Hand.h"

namespace tarvo {

// A seat's holding as a screen reader speaks it: "North: spades A K 4; hearts Q 10; diamonds
// none; clubs J 9 8 7 6 5 3 2", suits from spades down, ranks from the ace down, ten as "10".
std::string spokenHand(const Hand& hand, Seat seat);

}  // namespace tarvo
