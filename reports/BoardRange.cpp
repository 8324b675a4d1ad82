#include "reports/BoardRange.h"

#include <algorithm>

namespace tarvo::reports {

BoardRange::BoardRange(std::int32_t eventBoards, std::int32_t highestStored)
    : bound_(std::max({eventBoards, highestStored, std::int32_t{0}})), start_(1), end_(bound_) {
    accept();
}

void BoardRange::setStart(std::int32_t value) {
    start_ = value < 1 ? 1 : value;
    if (start_ > bound_)
        start_ = bound_;
    if (end_ < start_)
        end_ = start_;
}

void BoardRange::setEnd(std::int32_t value) {
    end_ = value < start_ ? start_ : value;
    if (end_ > bound_)
        end_ = bound_;
}

void BoardRange::accept() {
    setStart(start_);
    setEnd(end_);
}

}  // namespace tarvo::reports
