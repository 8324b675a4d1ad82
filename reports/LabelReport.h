#pragma once

#include "reports/HandRecordReport.h"
#include "reports/LabelStock.h"

namespace tarvo::reports {

// Board labels (PrintLabels): A4 portrait sheets, labels across the stock's area, then down,
// then onto a new sheet; no frame, heading or footer.
class LabelReport {
  public:
    // Throws std::invalid_argument for a stock that refuses (LabelStock::refusal).
    static PageLayout layout(const LabelStock& stock);
    static ReportDocument build(const LabelStock& stock, const ReportInputs& inputs,
                                std::int32_t start, std::int32_t end,
                                const ReportProgress& progress = {});
};

}  // namespace tarvo::reports
