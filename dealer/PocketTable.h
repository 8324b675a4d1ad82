#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Hand.h"

namespace tarvo {

// The machine's pocket code of every card of one board, indexed by card number 1..52:
// 1 South, 2 West, 3 East, 4 North. A table built from a faulty deal is incomplete and says why.
class PocketTable {
  public:
    static constexpr int kCards = 52;

    // From the seat strings of the Hand record, or the alternating-colour strings when
    // `alternateStrings` is set (they hold the same cards).
    static PocketTable fromHand(const Hand& hand, bool alternateStrings);
    // From each seat's card numbers.
    static PocketTable fromSeatCards(const std::array<std::vector<int>, 4>& cardsBySeat);

    static std::uint8_t pocketOf(Seat seat);
    static Seat seatOfPocket(std::uint8_t pocket);

    bool complete() const { return problem_.empty(); }
    // Why the table is incomplete, in words; empty when complete.
    const std::string& problem() const { return problem_; }
    // Pocket code of `card` (1..52); 0 for a card no seat holds.
    std::uint8_t pocket(int card) const { return pockets_[static_cast<std::size_t>(card)]; }
    // The code sent for `card`: its pocket, any other entry sent as North.
    std::uint8_t codeToSend(int card) const;

    friend bool operator==(const PocketTable& a, const PocketTable& b) {
        return a.pockets_ == b.pockets_;
    }

  private:
    void place(Seat seat, int card);
    void noteProblem(std::string text);
    void checkEveryCardPlaced();

    std::array<std::uint8_t, kCards + 1> pockets_{};
    std::string problem_;
};

}  // namespace tarvo
