#pragma once

#include <cstdint>

namespace tarvo::reports {

// The rules of the board-range prompt (AskHands): it opens on the whole event and keeps
// 1 <= From <= To <= the bound, the bound being the event's board count or its highest stored
// board, whichever is larger (boards kept after the count was lowered stay reachable).
class BoardRange {
  public:
    BoardRange(std::int32_t eventBoards, std::int32_t highestStored);

    std::int32_t bound() const { return bound_; }
    std::int32_t start() const { return start_; }
    std::int32_t end() const { return end_; }

    // From typed: at least 1, at most the bound; To follows when it falls below From.
    void setStart(std::int32_t value);
    // To typed: at least From, at most the bound.
    void setEnd(std::int32_t value);
    // OK (and Esc or the close box): both rules again, on the values as they stand.
    void accept();

  private:
    std::int32_t bound_;
    std::int32_t start_;
    std::int32_t end_;
};

}  // namespace tarvo::reports
