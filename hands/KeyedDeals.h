#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "hands/Deal.h"
#include "hands/SetKey.h"

namespace tarvo {

// The deals of a set, derived from its key: board b is a Fisher-Yates shuffle of the 52 cards
// drawn from the ChaCha20 (RFC 8439) key stream under the key, with b as the nonce, each index
// taken without bias by rejecting the top of the 32-bit range. docs/verifiable-deals.md states
// the algorithm for anyone who wants to check a set.
class KeyedDeals {
  public:
    // Written into seals and deal files so that a later algorithm can be told apart.
    static constexpr std::string_view kAlgorithm = "tarvo-deals-1";

    // The deals of `key` with the public value mixed in (none when it is empty).
    explicit KeyedDeals(const SetKey& key, std::string_view publicValue = {});
    ~KeyedDeals();
    KeyedDeals(const KeyedDeals&) = delete;
    KeyedDeals& operator=(const KeyedDeals&) = delete;

    // The deal of board `board` (1..999).
    Deal board(int board);
    // The 52 card numbers in shuffled order: 13 each to North, East, South and West.
    const std::array<std::uint8_t, 52>& shuffle(int board);

  private:
    std::uint32_t nextWord();
    void fillBlocks();

    static constexpr std::size_t kBlocks = 4;
    static constexpr std::size_t kWords = kBlocks * 16;
    SetKey key_;
    std::array<std::uint8_t, 12> nonce_{};
    std::uint32_t counter_ = 0;
    std::array<std::uint8_t, kWords * 4> stream_{};
    std::size_t used_ = kWords;
    std::array<std::uint8_t, 52> deck_{};
};

}  // namespace tarvo
