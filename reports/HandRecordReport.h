#pragma once

#include <cstdint>
#include <functional>

#include "reports/HandRecordStyle.h"
#include "reports/ReportDocument.h"
#include "reports/ReportInputs.h"

namespace tarvo::reports {

// Progress of page making in percent; returning false stops it (Cancel).
using ReportProgress = std::function<bool(int percent)>;

// The hand-record sheet: A4 portrait, the club's heading and the event over every page, the
// sponsor, footer lines and credit line under it, one cell per board.
class HandRecordReport {
  public:
    static PageLayout layout(const HandRecordStyle& style);
    // The pages for boards start..end of the event, in board order; no pages when no board is
    // in the range.
    static ReportDocument build(const HandRecordStyle& style, const ReportInputs& inputs,
                                std::int32_t start, std::int32_t end,
                                const ReportProgress& progress = {});
};

}  // namespace tarvo::reports
