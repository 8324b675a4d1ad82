#pragma once

#include "data/Hand.h"

namespace tarvo {

// The stored boards of the current event in board order, one of them current; the numbers need
// not start at 1 nor run without gaps. Moving past either end wraps round: next() on the highest
// board gives the lowest, previous() on the lowest gives the highest.
class BoardNavigator {
  public:
    virtual ~BoardNavigator() = default;

    virtual const Hand& current() const = 0;
    // The current board is the highest stored one: the set ends after it.
    virtual bool atLast() const = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void first() = 0;
    virtual void last() = 0;
};

}  // namespace tarvo
