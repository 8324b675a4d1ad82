#pragma once

#include "data/Hand.h"
#include "hands/DoubleDummyResult.h"
#include "reports/PageLayout.h"

namespace tarvo::reports {

// The fields a board's analysis gives a cell: "HCP:N" .. "HCP:W" (high-card points of each
// hand, always), and with a result "DD:N:NT" .. "DD:W:C" (the level each declarer makes in each
// strain, "-" for none), "PAR:SCORE" ("NS 420") and "PAR:CONTRACT" ("4S-NS").
void addAnalysisFields(const Hand& hand, const BoardResult* result, Fields& fields);

// The field of one grid entry: (North, spades) -> "DD:N:S".
QString makeableField(Seat declarer, Strain strain);
QString pointsField(Seat seat);

}  // namespace tarvo::reports
