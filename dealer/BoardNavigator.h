#pragma once

#include "data/Hand.h"

namespace tarvo {

// The boards of the current event, one of them current. Moving past either end wraps round:
// next() on the last board gives the first, previous() on the first gives the last.
class BoardNavigator {
  public:
    virtual ~BoardNavigator() = default;

    virtual const Hand& current() const = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void first() = 0;
    virtual void last() = 0;
};

}  // namespace tarvo
