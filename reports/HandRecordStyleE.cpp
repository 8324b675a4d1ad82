#include "hands/BoardConditions.h"
#include "reports/AnalysisFields.h"
#include "reports/HandDiagram.h"
#include "reports/HandRecordStyle.h"

namespace tarvo::reports {

namespace {
// The grid of makeable contracts at the right of the cell.
constexpr double kGridLeft = 63;
constexpr double kGridTop = 3;
constexpr double kLabelColumn = 5;
constexpr double kColumn = 4.8;
constexpr double kRow = 5;

void addGrid(Band& band) {
    const ReportFont heading{8, true};
    const ReportFont symbols{8, false, true};
    const ReportFont entries{8};
    const double width = kLabelColumn + 5 * kColumn;
    const double height = 5 * kRow;
    band.add(ReportElement::box(QRectF(kGridLeft, kGridTop, width, height)));
    band.add(ReportElement::line(QPointF(kGridLeft, kGridTop + kRow),
                                 QPointF(kGridLeft + width, kGridTop + kRow)));
    band.add(ReportElement::line(QPointF(kGridLeft + kLabelColumn, kGridTop),
                                 QPointF(kGridLeft + kLabelColumn, kGridTop + height)));
    const double textTop = kGridTop + 0.8;
    for (std::size_t s = 0; s < kStrainOrder.size(); ++s) {
        const QRectF cell(kGridLeft + kLabelColumn + kColumn * static_cast<double>(s), textTop,
                          kColumn, kRow);
        if (s == 0)
            band.add(ReportElement::label(cell, QStringLiteral("NT"), heading, Align::Centre));
        else
            band.add(ReportElement::label(cell, kSuitSymbols[s - 1], symbols, Align::Centre));
    }
    for (std::size_t d = 0; d < kDeclarerOrder.size(); ++d) {
        const double y = textTop + kRow * static_cast<double>(d + 1);
        band.add(ReportElement::label(QRectF(kGridLeft, y, kLabelColumn, kRow),
                                      QString(QChar(seatLetter(kDeclarerOrder[d]))), heading,
                                      Align::Centre));
        for (std::size_t s = 0; s < kStrainOrder.size(); ++s)
            band.add(ReportElement::value(
                QRectF(kGridLeft + kLabelColumn + kColumn * static_cast<double>(s), y, kColumn,
                       kRow),
                makeableField(kDeclarerOrder[d], kStrainOrder[s]), entries, Align::Centre));
    }
    const ReportFont parFont{8};
    const double parTop = kGridTop + height + 2;
    band.add(ReportElement::label(QRectF(kGridLeft, parTop, 8, 4), QStringLiteral("Par"), heading));
    band.add(ReportElement::value(QRectF(kGridLeft + 8, parTop, width - 8, 4),
                                  QStringLiteral("PAR:SCORE"), parFont, Align::Right));
    ReportElement contract =
        ReportElement::value(QRectF(kGridLeft, parTop + 4.5, width, 4),
                             QStringLiteral("PAR:CONTRACT"), parFont, Align::Right);
    contract.fitWidth = true;
    band.add(contract);
}

// High-card points in a small compass between the hands.
void addPoints(Band& band) {
    const ReportFont points{8};
    const double left = 25, top = 23, size = 13;
    band.add(ReportElement::box(QRectF(left, top, size, size)));
    band.add(ReportElement::value(QRectF(left, top + 0.5, size, 4), pointsField(Seat::North),
                                  points, Align::Centre));
    band.add(
        ReportElement::value(QRectF(left + 0.5, top + 4.5, 5, 4), pointsField(Seat::West), points));
    band.add(ReportElement::value(QRectF(left + size - 5.5, top + 4.5, 5, 4),
                                  pointsField(Seat::East), points, Align::Right));
    band.add(ReportElement::value(QRectF(left, top + 8.5, size, 4), pointsField(Seat::South),
                                  points, Align::Centre));
}
}  // namespace

HandRecordStyle handRecordStyleE() {
    HandRecordStyle style;
    style.letter = "E";
    style.report = "HandRecsE";
    style.caption = " 6 to a page, with analysis";
    style.cell = QSizeF(95, 73);  // three rows stay above the footer band
    Band& band = style.cellBand;
    const ReportFont labels{9};
    const ReportFont big{12, true};
    band.add(ReportElement::box(QRectF(0, 0, 94, 72)));
    band.add(ReportElement::label(QRectF(2, 2, 12, 4), QStringLiteral("Board"), labels));
    band.add(ReportElement::value(QRectF(2, 6, 10, 6), QStringLiteral("HAN:NUMBER"), big));
    band.add(ReportElement::label(QRectF(2, 59, 13, 4), QStringLiteral("Dealer:"), labels));
    band.add(ReportElement::value(QRectF(15, 59, 8, 4), QStringLiteral("HAN:DEALER"), labels));
    band.add(ReportElement::label(QRectF(2, 64, 13, 4), QStringLiteral("Vul:"), labels));
    band.add(ReportElement::value(QRectF(15, 64, 10, 4), QStringLiteral("HAN:VUL"), labels));

    const ReportFont symbols{9};
    const ReportFont holdings{9};
    addSeat(band, Seat::North, SeatLines::pitched(25, 29, 32, 3, 4.5), symbols, holdings);
    addSeat(band, Seat::West, SeatLines::pitched(2, 6, 18, 21, 4.5), symbols, holdings);
    addSeat(band, Seat::East, SeatLines::pitched(40, 44, 18, 21, 4.5), symbols, holdings);
    addSeat(band, Seat::South, SeatLines::pitched(25, 29, 32, 39, 4.5), symbols, holdings);
    addPoints(band);
    addGrid(band);
    return style;
}

}  // namespace tarvo::reports
