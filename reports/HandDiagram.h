#pragma once

#include <array>

#include "data/Hand.h"
#include "reports/PageLayout.h"

namespace tarvo::reports {

// Where one seat's four suit lines stand in a cell: the symbols' and holdings' x, the room a
// holding has before something else, and the y of each line (spades first).
struct SeatLines {
    double symbolX = 0;
    double holdingX = 0;
    double holdingWidth = 20;
    std::array<double, 4> symbolY{};
    std::array<double, 4> holdingY{};

    // Lines at a fixed pitch from `top`, holdings `holdingDrop` below their symbols.
    static SeatLines pitched(double symbolX, double holdingX, double holdingWidth, double top,
                             double pitch, double holdingDrop = 1);
};

// The suit symbols, spades first.
inline const std::array<QString, 4> kSuitSymbols{QStringLiteral("\u2660"), QStringLiteral("\u2665"),
                                                 QStringLiteral("\u2666"),
                                                 QStringLiteral("\u2663")};
inline const QString kTick = QStringLiteral("\u2713");

// Adds one seat's hand as four lines, each a suit symbol and the holding field; every card
// prints, the line's font shrinking to the room it has.
void addSeat(Band& band, Seat seat, const SeatLines& lines, ReportFont symbols,
             ReportFont holdings);

}  // namespace tarvo::reports
