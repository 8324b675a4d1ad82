#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/Hand.h"
#include "hands/Card.h"

namespace tarvo {

// The textual forms of one seat's hand in the Hand record.

// Writes the seat's 13 cards (in any order) as its seat string, two digits a card in ascending
// order, and as its four suit strings of rank letters from the ace down.
void WriteSeat(Hand& hand, Seat seat, std::span<const Card> cards);

// The seat string regrouped by suit so that the colours alternate where the hand allows it:
// unchanged when hearts or diamonds are void, otherwise diamonds, clubs, hearts, spades, or
// diamonds, spades, hearts when clubs are void. Pairs that are no card number are dropped.
std::string AlternateSuitOrder(std::string_view seatString);

// Fills the alternating-colour strings of all four seats from their seat strings.
void WriteAlternateOrders(Hand& hand);

}  // namespace tarvo
