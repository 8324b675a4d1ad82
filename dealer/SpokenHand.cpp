#include "dealer/SpokenHand.h"

#include <array>
#include <utility>

namespace tarvo {

namespace {

constexpr std::array<const char*, 4> kSeatNames{"North", "South", "West", "East"};
constexpr std::array<std::pair<Suit, const char*>, 4> kSuits{{{Suit::Spades, "spades"},
                                                              {Suit::Hearts, "hearts"},
                                                              {Suit::Diamonds, "diamonds"},
                                                              {Suit::Clubs, "clubs"}}};

std::string spokenRanks(const std::string& ranks) {
    std::string spoken;
    for (char rank : ranks) {
        if (rank == ' ')
            continue;
        if (!spoken.empty())
            spoken += ' ';
        if (rank == 'T')
            spoken += "10";
        else
            spoken += rank;
    }
    return spoken.empty() ? "none" : spoken;
}

}  // namespace

std::string spokenHand(const Hand& hand, Seat seat) {
    std::string spoken = std::string(kSeatNames[static_cast<std::size_t>(seat)]) + ":";
    const char* separator = " ";
    for (const auto& [suit, name] : kSuits) {
        spoken += separator;
        spoken += name;
        spoken += ' ';
        spoken += spokenRanks(hand.suit(seat, suit));
        separator = "; ";
    }
    return spoken;
}

}  // namespace tarvo
