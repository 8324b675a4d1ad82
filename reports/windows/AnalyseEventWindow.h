#pragma once

#include <cstdint>

class QWidget;

namespace tarvo {
class AppContext;
}

namespace tarvo::reports {

// Solves the double-dummy table and par of every board of the event that has none yet, on a
// worker thread with its own store connection, while "Progress..." shows how far it is and
// offers Cancel (a cancelled run stores nothing). Boards the solver fails on are named in a
// message box. True when every board of the event has its result afterwards.
bool analyseEvent(AppContext& context, QWidget* parent, std::int32_t event);

}  // namespace tarvo::reports
