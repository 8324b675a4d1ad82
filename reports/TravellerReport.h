#pragma once

#include <QSizeF>
#include <string>
#include <vector>

#include "reports/HandRecordReport.h"

namespace tarvo::reports {

// One style of traveller: its score table and page footer.
struct TravellerStyle {
    std::string letter;   // CON:TRAVELLER
    std::string report;   // "Travel_1" ...
    std::string caption;  // option text on the settings form
    int rows = 0;         // result rows
    double bodyWidth = 280;
    QSizeF traveller;  // one traveller, millimetres
    Band cellBand;     // one traveller
    Band footer;       // empty: no page footer
};

class TravellerStyles {
  public:
    static const std::vector<TravellerStyle>& all();  // "A" to "C"
    // Blank counts as "A"; nullptr for an unknown letter.
    static const TravellerStyle* find(const std::string& letter);
};

// The match-pointing figures of style "A", exactly as printed.
inline const QString kTopScores = QStringLiteral(
    " 38  36   34   32   30   28   26   24   22   20  18  16  14  12  10    8   6   4   2   0");
inline const QString kMatchPointTotals =
    QStringLiteral("380 342 306 272 240 210 182 156 132 110  90  72  56  42  30  20");

// Travellers: A4 landscape, two to a page, one per board of the event (no range).
class TravellerReport {
  public:
    static PageLayout layout(const TravellerStyle& style);
    // `section` is TRAVELSECTION; row numbers print when CON:NSNUMBER is "Y".
    static ReportDocument build(const TravellerStyle& style, const ReportInputs& inputs,
                                const std::string& section, const ReportProgress& progress = {});
};

}  // namespace tarvo::reports
