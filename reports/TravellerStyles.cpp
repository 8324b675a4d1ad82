#include "reports/HandDiagram.h"
#include "reports/StyleByLetter.h"
#include "reports/TravellerReport.h"

namespace tarvo::reports {

namespace {

struct Column {
    double left;
    double right;
    QString upper;
    QString lower;  // empty: a one-line heading
    double points = 10;
    bool tick = false;
};

constexpr double kTableLeft = 5;
constexpr double kTableRight = 132;
constexpr double kTableTop = 50;

void addUpperPart(Band& band, bool styleA, bool styleC) {
    const ReportFont heading{10, true};
    band.add(ReportElement::box(QRectF(QPointF(5, 0), QPointF(47, 49))));
    band.add(ReportElement::value(QRectF(styleC ? QPointF(7, 9) : QPointF(8, 4), QSizeF(36, 5)),
                                  "CON:TRAVELHEAD1", heading, Align::Centre));
    band.add(ReportElement::value(QRectF(styleC ? QPointF(6, 15) : QPointF(8, 10), QSizeF(36, 5)),
                                  "CON:TRAVELLHEAD2", heading, Align::Centre));
    for (auto* element : {&band.elements[band.elements.size() - 2], &band.elements.back()})
        element->maxChars = 20;
    band.add(ReportElement::value(QRectF(styleA ? QPointF(6, 21) : QPointF(6, 23), QSizeF(40, 6)),
                                  "TRAVELSECTION", ReportFont{styleA ? 8.0 : 9.0}, Align::Centre));
    for (auto [y, field] : {std::pair{29.0, "EVE:NAME"}, std::pair{34.0, "EVE:DESCRIPTION"}}) {
        ReportElement line =
            ReportElement::value(QRectF(7, y, 38, 4), field, ReportFont{9}, Align::Centre);
        line.maxChars = 25;
        band.add(line);
    }
    band.add(ReportElement::value(QRectF(15, 40, 30, 5), "EVE:DATE", ReportFont{10}, Align::Right));

    band.add(ReportElement::box(QRectF(QPointF(48, 0), QPointF(132, 49))));
    const ReportFont symbols{10, true};
    const ReportFont holdings{10};
    SeatLines north{73, 77, 30, {2, 6, 10, 15}, {2, 7, 11, 15}};
    SeatLines west{49, 52, 21, {15, 20, 24, 29}, {15, 20, 24, 29}};
    SeatLines east{98, 102, 29.5, {15, 20, 24, 29}, {15, 20, 24, 29}};
    SeatLines south{73, 77, 40, {29, 34, 39, 43}, {29, 34, 39, 43}};
    addSeat(band, Seat::North, north, symbols, holdings);
    addSeat(band, Seat::West, west, symbols, holdings);
    addSeat(band, Seat::East, east, symbols, holdings);
    addSeat(band, Seat::South, south, symbols, holdings);
    band.add(ReportElement::box(QRectF(74, 20, 8, 8)));

    const ReportFont facts{9};
    band.add(ReportElement::label(QRectF(108, 1, 12, 4), "Bd:", facts));
    band.add(ReportElement::value(QRectF(121, 1, 10, 4), "HAN:NUMBER", facts, Align::Right));
    band.add(ReportElement::label(QRectF(108, 5, 12, 4), "Dealer:", facts));
    band.add(ReportElement::value(QRectF(120, 5, 8, 4), "HAN:DEALER", facts, Align::Right));
    band.add(ReportElement::label(QRectF(108, 9, 12, 4), "Vul:", facts));
    band.add(ReportElement::value(QRectF(120, 9, 8, 4), "HAN:VUL", facts, Align::Right));
}

void addScoreTable(Band& band, const std::vector<Column>& columns, double headingBottom,
                   double firstRule, double pitch, int rows, double bottom, double numberX) {
    band.add(
        ReportElement::box(QRectF(QPointF(kTableLeft, kTableTop), QPointF(kTableRight, bottom))));
    for (std::size_t i = 1; i < columns.size(); ++i)
        band.add(ReportElement::line(QPointF(columns[i].left, kTableTop),
                                     QPointF(columns[i].left, bottom)));
    band.add(ReportElement::line(QPointF(kTableLeft, headingBottom),
                                 QPointF(kTableRight, headingBottom)));
    for (int k = 1; k < rows; ++k) {
        const double y = firstRule + pitch * k;
        band.add(ReportElement::line(QPointF(kTableLeft, y), QPointF(kTableRight, y)));
    }
    for (const auto& column : columns) {
        const double width = column.right - column.left;
        ReportFont font{column.points, false, column.tick};
        if (column.lower.isEmpty()) {
            band.add(ReportElement::label(QRectF(column.left, 52, width, 4), column.upper, font,
                                          Align::Centre));
        } else {
            band.add(ReportElement::label(QRectF(column.left, 50.5, width, 4), column.upper, font,
                                          Align::Centre));
            band.add(ReportElement::label(QRectF(column.left, 54.5, width, 4), column.lower, font,
                                          Align::Centre));
        }
    }
    for (int k = 1; k <= rows; ++k)
        band.add(ReportElement::value(QRectF(numberX, firstRule + pitch * (k - 1) + 1, 6, 4),
                                      QStringLiteral("ROW%1").arg(k), ReportFont{10},
                                      Align::Right));
}

std::vector<Column> columnsAC(bool styleC) {
    return {{5, 15, "E/W", "Init."},
            {15, 27, "Final", "Bid"},
            {27, 35, " Dbl", {}, 8},
            {35, 42, " By", {}, 9},
            {42, 54, "Result", {}, 9},
            {54, styleC ? 64.0 : 65.0, "Lead", {}},
            {styleC ? 64.0 : 65.0, 78, "N-S", "Score"},
            {78, 91, "E-W", "Score"},
            {91, 98, kTick, {}, 9, true},
            {98, 110, "N/S", "Pair"},
            {110, 121, "E/W", "Pair"},
            {121, 132, "N/S", "MPs"}};
}

std::vector<Column> columnsB() {
    return {{5, 15, "N/S", "Pair"},     {15, 25, "E/W", "Pair"},  {25, 42, "Contract", {}},
            {42, 50, " Dbl", {}, 8},    {50, 58, " By", {}, 9},   {58, 71, " Made", {}, 9},
            {71, 83, "Lead", {}},       {83, 98, "N-S", "Score"}, {98, 113, "E-W", "Score"},
            {113, 132, "T.D. ", "Only"}};
}

Band matchPointFooter() {
    Band band;
    band.origin = QPointF(6, 190);
    const ReportFont small{8};
    band.add(ReportElement::label(QRectF(8, 2, 125, 4), kTopScores, small));
    band.add(ReportElement::label(QRectF(7, 6, 125, 4), kMatchPointTotals, small));
    band.add(ReportElement::label(QRectF(149, 1, 125, 4), kTopScores, small));
    band.add(ReportElement::label(QRectF(148, 5, 125, 4), kMatchPointTotals, small));
    return band;
}

TravellerStyle styleA() {
    TravellerStyle style{"A",
                         "Travel_1",
                         "Style 1. Has N/S MP column and Match Pointing assistance figures.",
                         20,
                         280,
                         {133, 181},
                         {},
                         matchPointFooter()};
    addUpperPart(style.cellBand, true, false);
    addScoreTable(style.cellBand, columnsAC(false), 60, 60, 6, 20, 180, 101);
    return style;
}

TravellerStyle styleB() {
    TravellerStyle style{"B", "Travel_2", "Style 2. No MP column. No Match pointing figures.",
                         18,  280,        {133, 170},
                         {},  {}};
    addUpperPart(style.cellBand, false, false);
    addScoreTable(style.cellBand, columnsB(), 60, 60, 6, 18, 169, 6);
    return style;
}

TravellerStyle styleC() {
    TravellerStyle style{
        "C", "Travel_3", "Like Style 1 but with room for 27 tables. Use this for BIG sections.",
        25,  285,        {133, 200},
        {},  {}};
    addUpperPart(style.cellBand, false, true);
    addScoreTable(style.cellBand, columnsAC(true), 59, 59, 5, 25, 185, 100);
    return style;
}

}  // namespace

const std::vector<TravellerStyle>& TravellerStyles::all() {
    static const std::vector<TravellerStyle> styles{styleA(), styleB(), styleC()};
    return styles;
}

const TravellerStyle* TravellerStyles::find(const std::string& letter) {
    return styleByLetter(all(), letter);
}

}  // namespace tarvo::reports
