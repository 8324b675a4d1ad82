#pragma once

#include <array>
#include <cstdint>

#include "data/Hand.h"
#include "data/Result.h"
#include "hands/RandomSource.h"

namespace tarvo {

class Store;

// Deals the boards of an event at random and stores them. The deck and the dealt order are
// working storage reused board after board.
class HandGenerator {
  public:
    HandGenerator(Store& store, RandomSource& random) : store_(store), random_(random) {}

    // Deals boards 1..EVE:BOARDS of the event, with dealer and vulnerability, and stores them
    // in one transaction together with the advanced Config counters: all or nothing. Refuses an
    // event with more than 999 boards or one that already has deals. Returns the boards stored.
    Result<int> GenerateHands(std::int32_t event);

    // Counts CON:RANDOMNO1 down (reloading it with 100..1000 below 2), draws CON:RANDOMNO2 that
    // many times in 1..200 and stores both; the Config record is created when missing. Returns
    // the draws per card for this run.
    Result<int> StirRandom();

    // Fills the seat, suit and alternating-colour fields of the hand with a fresh random deal:
    // a Fisher-Yates shuffle in which each index is the last of drawsPerCard() draws.
    void ShuffleDeal(Hand& hand);

    int drawsPerCard() const { return drawsPerCard_; }

  private:
    std::uint32_t lastOfDraws(std::uint32_t high);

    Store& store_;
    RandomSource& random_;
    int drawsPerCard_ = 1;
    std::array<std::uint8_t, 53> deck_{};
    std::array<std::uint8_t, 53> dealt_{};
};

}  // namespace tarvo
