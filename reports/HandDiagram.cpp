#include "reports/HandDiagram.h"

#include "reports/ReportInputs.h"

namespace tarvo::reports {

namespace {
constexpr std::array<Suit, 4> kSuitsFromTop{Suit::Spades, Suit::Hearts, Suit::Diamonds,
                                            Suit::Clubs};
constexpr double kSymbolBoxWidth = 3;
constexpr double kLineBoxHeight = 5;
// The text face's ascent (Arial's metrics: 1854 of 2048 units), in millimetres per point.
constexpr double kAscentMmPerPoint = 1854.0 / 2048.0 * 25.4 / 72.0;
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
    // The symbol stands on its holding's baseline, which stays put when the holding shrinks to
    // fit: the symbol face's own ascent would lift it above the ranks.
    const double holdingBaseline = kAscentMmPerPoint * holdings.points;
    for (std::size_t i = 0; i < 4; ++i) {
        ReportElement symbol = ReportElement::label(
            QRectF(lines.symbolX, lines.symbolY[i], kSymbolBoxWidth, kLineBoxHeight),
            kSuitSymbols[i], symbols);
        symbol.baseline = lines.holdingY[i] - lines.symbolY[i] + holdingBaseline;
        band.add(symbol);
        ReportElement holding = ReportElement::value(
            QRectF(lines.holdingX, lines.holdingY[i], lines.holdingWidth, kLineBoxHeight),
            holdingField(seat, kSuitsFromTop[i]), holdings);
        holding.fitWidth = true;
        holding.baseline = holdingBaseline;
        band.add(holding);
    }
}

}  // namespace tarvo::reports
