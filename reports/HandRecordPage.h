#pragma once

#include <cstdint>
#include <string>

#include "reports/ReportInputs.h"

namespace tarvo::reports {

// The hand records of an event as one web page a club can put on its site as it is: UTF-8,
// the style sheet inside, no scripts, fonts or pictures from elsewhere. The header carries the
// club's heading, the event's name, date, category and description and the club's lines; each
// board is a section headed by its number, with dealer, vulnerability, the four hands round a
// compass with each hand's high-card points, and the double-dummy table and par when the board
// has been analysed. One board across on a phone, several on a desktop, never split in print.
class HandRecordPage {
  public:
    // The page for boards start..end, in board order; a page without boards when none is in
    // the range.
    static std::string write(const ReportInputs& inputs, std::int32_t start, std::int32_t end);
};

}  // namespace tarvo::reports
