#include "reports/LabelReport.h"

#include <stdexcept>

#include "reports/HandDiagram.h"
#include "reports/PageComposer.h"

namespace tarvo::reports {

namespace {

Band labelBand(double points) {
    Band band;
    const ReportFont font{points};
    band.add(ReportElement::label(QRectF(3, 2, 6, 5), "Bd", font));
    band.add(ReportElement::value(QRectF(9, 2, 11, 4), "HAN:NUMBER", font));
    band.add(ReportElement::value(QRectF(3, 7, 9, 6), "HAN:DEALER", font));
    band.add(ReportElement::value(QRectF(3, 13, 9, 6), "HAN:VUL", font));
    const SeatLines north{21, 25, 32, {2, 6, 10, 15}, {2, 6, 10, 15}};
    const SeatLines west{2, 7, 28, {22, 26, 31, 35}, {22, 26, 31, 35}};
    const SeatLines east{38, 42, 32, {22, 26, 31, 35}, {22, 26, 31, 35}};
    const SeatLines south{21, 25, 32, {43, 48, 53, 58}, {43, 48, 53, 58}};
    addSeat(band, Seat::North, north, font, font);
    addSeat(band, Seat::West, west, font, font);
    addSeat(band, Seat::East, east, font, font);
    addSeat(band, Seat::South, south, font, font);
    return band;
}

}  // namespace

PageLayout LabelReport::layout(const LabelStock& stock) {
    if (!stock.refusal().isEmpty())
        throw std::invalid_argument(stock.refusal().toStdString());
    PageLayout layout;
    layout.name = QStringLiteral("PrintLabels");
    layout.body = QRectF(stock.leftMargin, stock.topMargin, stock.areaWidth, stock.areaHeight);
    layout.cell = QSizeF(stock.labelWidth, stock.labelHeight);
    layout.cellBand = labelBand(stock.printPoints());
    return layout;
}

ReportDocument LabelReport::build(const LabelStock& stock, const ReportInputs& inputs,
                                  std::int32_t start, std::int32_t end,
                                  const ReportProgress& progress) {
    const std::vector<const Hand*> boards = inputs.inRange(start, end);
    PageComposer composer(layout(stock), {});
    const bool complete = composeWithProgress(
        static_cast<int>(boards.size()),
        [&](int i) { composer.addCell(handFields(*boards[static_cast<std::size_t>(i)])); },
        progress);
    ReportDocument document = composer.finish();
    document.cancelled = !complete;
    return document;
}

}  // namespace tarvo::reports
