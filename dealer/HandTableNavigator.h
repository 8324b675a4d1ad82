#pragma once

#include <cstdint>

#include "data/HandTable.h"
#include "dealer/BoardNavigator.h"

namespace tarvo {

// The boards of one event in the Hand file, stepped through in key order.
class HandTableNavigator : public BoardNavigator {
  public:
    // `start` is the board shown first.
    HandTableNavigator(const HandTable& hands, std::int32_t event, Hand start)
        : hands_(hands), event_(event), current_(std::move(start)) {}

    const Hand& current() const override { return current_; }
    bool atLast() const override;
    void next() override;
    void previous() override;
    void first() override;
    void last() override;

  private:
    void show(std::optional<Hand> hand);

    const HandTable& hands_;
    std::int32_t event_;
    Hand current_;
};

}  // namespace tarvo
