#pragma once

#include <string>

#include "data/Hand.h"
#include "dealer/DealerEffect.h"

namespace tarvo {

// What the operator sees of a dealing conversation, and how a box is answered.
class OperatorPanel {
  public:
    virtual ~OperatorPanel() = default;

    virtual void statusChanged(const std::string& text) = 0;
    virtual void summaryChanged(const std::string& text) = 0;
    virtual void counterChanged(Seat seat, int value) = 0;
    virtual void boardShown(int number) = 0;
    virtual void boardEnded(int number, bool dealt) = 0;
    // The whole of a board's end (outcome, final counters), told after boardEnded.
    virtual void boardRecorded(const BoardEnded&) {}
    // The number of the button pressed, 0 when the box was closed without one.
    virtual int ask(const DialogRequest& dialog) = 0;
};

}  // namespace tarvo
