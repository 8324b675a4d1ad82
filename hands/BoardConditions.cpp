#include "hands/BoardConditions.h"

#include <array>

namespace tarvo {

namespace {
constexpr std::array<std::string_view, 4> kDealers{"W", "N", "E", "S"};
constexpr std::array<std::string_view, 16> kVulnerabilities{
    "E/W", "Nil", "N/S", "E/W", "All", "N/S", "E/W", "All",
    "Nil", "E/W", "All", "Nil", "N/S", "All", "Nil", "N/S"};

std::size_t remainder(int board, int divisor) {
    const int r = board % divisor;
    return static_cast<std::size_t>(r < 0 ? r + divisor : r);
}
}  // namespace

std::string_view dealerOf(int board) {
    return kDealers[remainder(board, 4)];
}

std::string_view vulnerabilityOf(int board) {
    return kVulnerabilities[remainder(board, 16)];
}

std::string_view seatName(Seat seat) {
    static constexpr std::array<std::string_view, 4> kNames{"North", "South", "West", "East"};
    return kNames[static_cast<std::size_t>(seat)];
}

char seatLetter(Seat seat) {
    return seatName(seat).front();
}

void setBoard(Hand& hand, int board) {
    hand.number = board;
    hand.dealer = dealerOf(board);
    hand.vul = vulnerabilityOf(board);
}

}  // namespace tarvo
