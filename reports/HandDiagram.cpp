#include "reports/HandDiagram.h"

#include "reports/ReportInputs.h"

namespace tarvo::reports {

namespace {
constexpr std::array<Suit, 4> kSuitsFromTop{Suit::Spades, Suit::Hearts, Suit::Diamonds,
                                            Suit::Clubs};
constexpr double kSymbolBoxWidth = 3;
constexpr double kLineBoxHeight = 5;
}  // namespace

SeatLines SeatLines::pitched(double symbolX, double holdingX, double holdingWidth, double top,
                             double pitch, double holdingDrop) {
    SeatLines lines;
    lines.symbolX = symbolX;
    lines.holdingX = holdingX;
    lines.holdingWidth = holdingWidth;
    for (std::size_t i = 0; i < 4; ++i) {
        lines.symbolY[i] = top + pitch * static_cast<double>(i);
        lines.holdingY[i] = lines.symbolY[i] + holdingDrop;
    }
    return lines;
}

void addSeat(Band& band, Seat seat, const SeatLines& lines, ReportFont symbols,
             ReportFont holdings) {
    symbols.symbols = true;
    for (std::size_t i = 0; i < 4; ++i) {
        band.add(ReportElement::label(
            QRectF(lines.symbolX, lines.symbolY[i], kSymbolBoxWidth, kLineBoxHeight),
            kSuitSymbols[i], symbols));
        ReportElement holding = ReportElement::value(
            QRectF(lines.holdingX, lines.holdingY[i], lines.holdingWidth, kLineBoxHeight),
            holdingField(seat, kSuitsFromTop[i]), holdings);
        holding.fitWidth = true;
        band.add(holding);
    }
}

}  // namespace tarvo::reports
