#pragma once

#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

#include "data/Hand.h"
#include "reports/PageLayout.h"

namespace tarvo::reports {

// One style of hand-record sheet: the board cell and its contents. Every style shares the
// page header, body and footer; the cell size alone decides how many boards fit a page.
struct HandRecordStyle {
    std::string letter;   // CON:HANDRECORD
    std::string report;   // procedure name, e.g. "HandRecs"
    std::string caption;  // option text on the settings form
    QSizeF cell;          // millimetres
    Band cellBand;        // relative to the cell's top-left corner
    // Fields a style adds for a board beyond the record's own (e.g. an analysis of the deal);
    // empty for the plain styles.
    std::function<void(const Hand&, Fields&)> extraFields;
};

// The styles the program knows, in order: "A" to "D", then any later ones. A new style is a
// new factory function added to the list in HandRecordStyles.cpp; the others stay as they are.
class HandRecordStyles {
  public:
    static const std::vector<HandRecordStyle>& all();
    // The style for a CON:HANDRECORD letter (blank counts as "A"); nullptr for an unknown one.
    static const HandRecordStyle* find(const std::string& letter);
};

// Factories of the standard styles.
HandRecordStyle handRecordStyleA();
HandRecordStyle handRecordStyleB();
HandRecordStyle handRecordStyleC();
HandRecordStyle handRecordStyleD();
// Six boards to a page, each with its makeable contracts, par and high-card points.
HandRecordStyle handRecordStyleE();

}  // namespace tarvo::reports
