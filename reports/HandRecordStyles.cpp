#include <algorithm>

#include "reports/HandDiagram.h"
#include "reports/HandRecordStyle.h"
#include "reports/StyleByLetter.h"

namespace tarvo::reports {

namespace {

// The measurements that set the plain styles apart.
struct CellLayout {
    const char* letter;
    const char* report;
    const char* caption;
    QSizeF cell;
    QSizeF frame;
    double labelPoints;
    double holdingPoints;
    QPointF handLabel;
    QPointF number;
    double numberWidth;
    QPointF dealerLabel;
    QPointF dealer;
    QPointF vulLabel;
    QPointF vul;
    double nsSymbol, nsHolding, westSymbol, westHolding, eastSymbol, eastHolding;
    double pitch, northTop, sideTop, southTop;
    double northRoom, westRoom, eastRoom, southRoom;
};

constexpr double kNumberPoints = 12;
constexpr double kLargestSymbolPoints = 10;

HandRecordStyle fromLayout(const CellLayout& layout) {
    HandRecordStyle style;
    style.letter = layout.letter;
    style.report = layout.report;
    style.caption = layout.caption;
    style.cell = layout.cell;
    Band& band = style.cellBand;
    const ReportFont labels{layout.labelPoints};
    const ReportFont big{kNumberPoints};
    band.add(ReportElement::box(QRectF(QPointF(0, 0), layout.frame)));
    band.add(ReportElement::label(QRectF(layout.handLabel, QSizeF(12, 4)), "Hand:", labels));
    band.add(ReportElement::value(QRectF(layout.number, QSizeF(layout.numberWidth, 5)),
                                  "HAN:NUMBER", big, Align::Right));
    band.add(ReportElement::label(QRectF(layout.dealerLabel, QSizeF(12, 4)), "Dealer:", labels));
    band.add(ReportElement::value(QRectF(layout.dealer, QSizeF(10, 6)), "HAN:DEALER", big,
                                  Align::Right));
    band.add(ReportElement::label(QRectF(layout.vulLabel, QSizeF(10, 4)), "Vul:", labels));
    band.add(ReportElement::value(QRectF(layout.vul, QSizeF(12, 4)), "HAN:VUL", labels));

    const ReportFont symbols{std::min(layout.holdingPoints + 1, kLargestSymbolPoints)};
    const ReportFont holdings{layout.holdingPoints};
    addSeat(band, Seat::North,
            SeatLines::pitched(layout.nsSymbol, layout.nsHolding, layout.northRoom, layout.northTop,
                               layout.pitch),
            symbols, holdings);
    addSeat(band, Seat::West,
            SeatLines::pitched(layout.westSymbol, layout.westHolding, layout.westRoom,
                               layout.sideTop, layout.pitch),
            symbols, holdings);
    addSeat(band, Seat::East,
            SeatLines::pitched(layout.eastSymbol, layout.eastHolding, layout.eastRoom,
                               layout.sideTop, layout.pitch),
            symbols, holdings);
    addSeat(band, Seat::South,
            SeatLines::pitched(layout.nsSymbol, layout.nsHolding, layout.southRoom, layout.southTop,
                               layout.pitch),
            symbols, holdings);
    return style;
}

}  // namespace

HandRecordStyle handRecordStyleA() {
    return fromLayout({"A",      "HandRecs", "16 to a page",
                       {46, 55}, {46, 55},   8,
                       8,        {2, 2},     {3, 5},
                       7.5,      {35, 1},    {34, 4},
                       {2, 43},  {2, 47},    11,
                       15,       1,          5,
                       25,       28,         4,
                       1,        19,         36,
                       19,       19.5,       17.5,
                       30.5});
}

HandRecordStyle handRecordStyleB() {
    return fromLayout({"B",      "HandRecsB", "12 to a page",
                       {60, 55}, {59, 54},    10,
                       10,       {2, 2},      {3, 6},
                       10,       {44.5, 1},   {46, 4},
                       {2, 43},  {2, 47},     16,
                       19,       1,           5,
                       29,       32,          4,
                       1,        18,          35,
                       26,       23.5,        27,
                       39.5});
}

HandRecordStyle handRecordStyleC() {
    return fromLayout({"C",      "HandRecsC", " 9 to a page",
                       {60, 70}, {60, 70},    12,
                       12,       {2, 3},      {3, 8},
                       10,       {45, 2},     {44, 8},
                       {2, 56},  {1, 60},     16,
                       19,       1,           5,
                       30,       33,          5,
                       1,        25,          46,
                       24,       24.5,        26.5,
                       40.5});
}

HandRecordStyle handRecordStyleD() {
    return fromLayout({"D",      "HandRecsD", " 8 to a page",
                       {92, 55}, {92, 55},    12,
                       12,       {2, 2},      {3, 8},
                       11,       {73, 2},     {76, 8},
                       {2, 43},  {2, 47},     31,
                       35,       1,           5,
                       55,       59,          4,
                       1,        19,          36,
                       37,       49.5,        32.5,
                       56.5});
}

const std::vector<HandRecordStyle>& HandRecordStyles::all() {
    static const std::vector<HandRecordStyle> styles{
        handRecordStyleA(), handRecordStyleB(), handRecordStyleC(),
        handRecordStyleD(), handRecordStyleE(),
    };
    return styles;
}

const HandRecordStyle* HandRecordStyles::find(const std::string& letter) {
    return styleByLetter(all(), letter);
}

}  // namespace tarvo::reports
