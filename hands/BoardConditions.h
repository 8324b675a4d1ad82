#pragma once

#include <string_view>

#include "data/Hand.h"

namespace tarvo {

// Board numbers have three digits in the Hand record.
inline constexpr int kMaxBoards = 999;

// Dealer by board number mod 4: 1 "N", 2 "E", 3 "S", 0 "W".
std::string_view dealerOf(int board);
// Vulnerability by board number mod 16: "Nil", "N/S", "E/W" or "All".
std::string_view vulnerabilityOf(int board);

// "North", "South", "West", "East".
std::string_view seatName(Seat seat);
// 'N', 'S', 'W', 'E'.
char seatLetter(Seat seat);

// Sets the board number of the hand and the dealer and vulnerability that follow from it.
void setBoard(Hand& hand, int board);

}  // namespace tarvo
