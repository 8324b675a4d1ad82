#pragma once

#include <cstdint>

#include "data/HandTable.h"
#include "dealer/BoardNavigator.h"

namespace tarvo {

// The boards of one event in the Hand file, in board order, wrapping round at either end.
class HandTableNavigator : public BoardNavigator {
  public:
    // `lastBoard` is the event's board count (EVE:BOARDS); `start` the board shown first.
    HandTableNavigator(const HandTable& hands, std::int32_t event, std::int32_t lastBoard,
                       Hand start)
        : hands_(hands), event_(event), lastBoard_(lastBoard), current_(std::move(start)) {}

    const Hand& current() const override { return current_; }
    void next() override;
    void previous() override;
    void first() override;
    void last() override;

  private:
    void show(std::optional<Hand> hand);

    const HandTable& hands_;
    std::int32_t event_;
    std::int32_t lastBoard_;
    Hand current_;
};

}  // namespace tarvo
