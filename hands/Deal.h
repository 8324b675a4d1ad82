#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Hand.h"
#include "data/Result.h"
#include "hands/Card.h"

namespace tarvo {

// The 52 cards of one board: 13 to each seat, every card once. Only DealBuilder makes one, so a
// Deal is always complete.
class Deal {
  public:
    // The seat's cards in ascending card order.
    const std::vector<Card>& cards(Seat seat) const {
        return seats_[static_cast<std::size_t>(seat)];
    }
    Seat holder(Card card) const { return holders_[static_cast<std::size_t>(card.number())]; }

    // Writes every card form of the hand: seat strings, suit strings, alternating strings.
    void writeTo(Hand& hand) const;

    // Reads a stored board back from its seat strings; the problem when they are not 13 distinct
    // two-digit card numbers each, 52 in all.
    static Result<Deal> fromHand(const Hand& hand);

  private:
    friend class DealBuilder;
    Deal() = default;

    std::array<std::vector<Card>, 4> seats_;
    std::array<Seat, Card::kCount + 1> holders_{};
};

// Collects the cards of one board and checks each as it comes.
class DealBuilder {
  public:
    // The problem, in words, when the card is already placed or the seat already has 13 cards.
    std::optional<std::string> place(Seat seat, Card card);
    // Gives the seat every card not placed yet (deal files leave out one hand).
    void giveRemainingTo(Seat seat);
    std::size_t count(Seat seat) const { return seats_[static_cast<std::size_t>(seat)].size(); }
    // The deal, or the problem when a seat does not hold exactly 13 cards.
    Result<Deal> build() const;

  private:
    std::array<std::vector<Card>, 4> seats_;
    std::array<std::optional<Seat>, Card::kCount + 1> holders_{};
};

}  // namespace tarvo
