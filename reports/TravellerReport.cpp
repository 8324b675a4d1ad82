#include "reports/TravellerReport.h"

#include "reports/PageComposer.h"

namespace tarvo::reports {

PageLayout TravellerReport::layout(const TravellerStyle& style) {
    PageLayout layout;
    layout.name = QString::fromStdString(style.report);
    layout.landscape = true;
    layout.body = QRectF(0, 0, style.bodyWidth, 210);
    layout.cell = style.traveller;
    layout.cellBand = style.cellBand;
    layout.footer = style.footer;
    return layout;
}

ReportDocument TravellerReport::build(const TravellerStyle& style, const ReportInputs& inputs,
                                      const std::string& section, const ReportProgress& progress) {
    Fields page = commonFields(inputs);
    page.insert(QStringLiteral("TRAVELSECTION"), QString::fromStdString(section));
    const bool numbered = inputs.config.nsNumber == "Y";
    for (int k = 1; k <= style.rows; ++k)
        page.insert(QStringLiteral("ROW%1").arg(k), numbered ? QString::number(k) : QString());
    PageComposer composer(layout(style), page);
    const bool complete = composeWithProgress(
        static_cast<int>(inputs.hands.size()),
        [&](int i) { composer.addCell(handFields(inputs.hands[static_cast<std::size_t>(i)])); },
        progress);
    ReportDocument document = composer.finish();
    document.cancelled = !complete;
    return document;
}

}  // namespace tarvo::reports
