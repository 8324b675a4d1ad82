#include "reports/HandRecordReport.h"

#include "reports/AnalysisFields.h"
#include "reports/PageComposer.h"

namespace tarvo::reports {

namespace {

Band pageHeader() {
    Band band;
    band.origin = QPointF(10, 5);
    const ReportFont title{16};
    band.add(ReportElement::value(QRectF(17, 2, 161, 7), "CON:REPHEADER", title, Align::Centre));
    ReportElement name =
        ReportElement::value(QRectF(48, 10, 100, 6), "EVE:NAME", title, Align::Centre);
    name.maxChars = 30;
    band.add(name);
    band.add(ReportElement::value(QRectF(152, 10, 31, 6), "EVE:DATE", title));
    band.add(ReportElement::value(QRectF(19, 17, 161, 7), "EDESCRIPT", title, Align::Centre));
    return band;
}

Band pageFooter() {
    Band band;
    band.origin = QPointF(10, 250);
    const ReportFont line{11};
    band.add(
        ReportElement::value(QRectF(13, 0, 150, 6), "ESPONSOR", ReportFont{14}, Align::Centre));
    band.add(ReportElement::value(QRectF(10, 6, 75, 4), "CON:REPFOOT1", line, Align::Right));
    band.add(ReportElement::value(QRectF(88, 6, 83, 4), "CON:REPFOOT2", line));
    band.add(ReportElement::value(QRectF(88, 11, 83, 4), "CON:REPFOOT3", line));
    band.add(ReportElement::value(QRectF(88, 17, 83, 4), "CON:REPFOOT4", line));
    band.add(ReportElement::value(QRectF(52, 25, 93, 6), "G:MERIXDETAILS", ReportFont{10, true}));
    // The seal posted before play, under the credit line.
    band.add(ReportElement::value(QRectF(0, 31, 190, 3.5), "G:SEAL1", ReportFont{7}, Align::Centre));
    band.add(ReportElement::value(QRectF(0, 34.5, 190, 3.5), "G:SEAL2", ReportFont{7}, Align::Centre));
    return band;
}

}  // namespace

PageLayout HandRecordReport::layout(const HandRecordStyle& style) {
    PageLayout layout;
    layout.name = QString::fromStdString(style.report);
    layout.header = pageHeader();
    layout.body = QRectF(10, 30, 210, 236);
    layout.cell = style.cell;
    layout.cellBand = style.cellBand;
    layout.footer = pageFooter();
    return layout;
}

ReportDocument HandRecordReport::build(const HandRecordStyle& style, const ReportInputs& inputs,
                                       std::int32_t start, std::int32_t end,
                                       const ReportProgress& progress) {
    const std::vector<const Hand*> boards = inputs.inRange(start, end);
    PageComposer composer(layout(style), commonFields(inputs));
    const bool complete = composeWithProgress(
        static_cast<int>(boards.size()),
        [&](int i) {
            const Hand& hand = *boards[static_cast<std::size_t>(i)];
            Fields fields = handFields(hand);
            const auto analysed = inputs.analysis.find(hand.number);
            addAnalysisFields(hand, analysed == inputs.analysis.end() ? nullptr : &analysed->second,
                              fields);
            if (style.extraFields)
                style.extraFields(hand, fields);
            composer.addCell(fields);
        },
        progress);
    ReportDocument document = composer.finish();
    document.cancelled = !complete;
    return document;
}

}  // namespace tarvo::reports
