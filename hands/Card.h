#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Hand.h"

namespace tarvo {

// A card as the whole program numbers it: 13 × (suit − 1) + rank, suits clubs 1 to spades 4,
// ranks two 1 up to ace 13; so 1 is the two of clubs and 52 the ace of spades. Every reader and
// writer of card numbers, rank letters and deal-file numbers goes through this class.
class Card {
  public:
    static constexpr int kCount = 52;
    static constexpr int kRanks = 13;
    static constexpr std::string_view kRankChars = "23456789TJQKA";

    // Nothing when the value is outside 1..52.
    static std::optional<Card> fromNumber(int number);
    // Two decimal digits "01".."52"; nothing for any other text.
    static std::optional<Card> fromText(std::string_view twoDigits);
    // A rank letter ("2".."9", "T", "J", "Q", "K", "A", upper or lower case) in a suit.
    static std::optional<Card> fromRankChar(Suit suit, char rank);
    // Deal files number the cards the other way round: file number = 53 − card.
    static std::optional<Card> fromFileNumber(int fileNumber);

    int number() const { return number_; }
    Suit suit() const { return static_cast<Suit>((number_ - 1) / kRanks + 1); }
    int rank() const { return number_ % kRanks == 0 ? kRanks : number_ % kRanks; }
    char rankChar() const { return kRankChars[static_cast<std::size_t>(rank() - 1)]; }
    int fileNumber() const { return kCount + 1 - number_; }
    // The card number as two digits with a leading zero.
    std::string text() const;
    void appendText(std::string& out) const;
    // In words for messages: "ace of spades", "ten of clubs".
    std::string name() const;

    friend auto operator<=>(const Card&, const Card&) = default;

  private:
    explicit Card(int number) : number_(static_cast<std::uint8_t>(number)) {}

    std::uint8_t number_;
};

// Appends a number 0..99 as two digits with a leading zero.
void appendTwoDigits(std::string& out, int value);

}  // namespace tarvo
