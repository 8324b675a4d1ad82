#pragma once

#include "data/Event.h"
#include "data/Stats.h"
#include "reports/ReportDocument.h"
#include "reports/StatsFigures.h"

namespace tarvo::reports {

// The statistics report (Statsrep): one A4 portrait page from the stats record.
class StatsReport {
  public:
    static ReportDocument build(const Stats& stats, const Event& event,
                                const std::string& merixDetails, std::int32_t today);
};

}  // namespace tarvo::reports
