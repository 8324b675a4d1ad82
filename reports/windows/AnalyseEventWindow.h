#pragma once

#include <cstdint>

class QWidget;

namespace tarvo {
class AppContext;
}

namespace tarvo::reports {

// Solves the double-dummy table and par of the boards `first` to `last` of the event that have
// none yet, on a worker thread with its own store connection, while "Progress..." shows how far
// it is and offers Cancel (the batches finished before are kept). Boards the solver fails on
// are named in a message box. True when every board asked for has its result afterwards.
bool analyseEvent(AppContext& context, QWidget* parent, std::int32_t event, int first = 1,
                  int last = 1 << 30);

}  // namespace tarvo::reports
