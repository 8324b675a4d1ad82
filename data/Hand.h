#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

// Seats in the order the Hand record stores them.
enum class Seat { North = 0, South = 1, West = 2, East = 3 };
inline constexpr std::array<Seat, 4> kRecordSeatOrder{Seat::North, Seat::South, Seat::West,
                                                      Seat::East};

// Suits numbered as the card coding numbers them.
enum class Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

// One board of one event (`Hand` file). Text fields are held without their trailing blanks:
// a void suit is an empty string.
struct Hand {
    std::int32_t event = 0;
    std::string ok;              // reserved, width 1
    std::int32_t number = 0;     // board number 1..999
    std::string dealer;          // "N", "E", "S", "W"
    std::string vul;             // "Nil", "N/S", "E/W", "All"
    std::string ns, nh, nd, nc;  // North's spades, hearts, diamonds, clubs (rank characters)
    std::string ss, sh, sd, sc;
    std::string ws, wh, wd, wc;
    std::string es, eh, ed, ec;
    std::string north, south, west, east;              // 13 two-digit card numbers, ascending
    std::string altNorth, altSouth, altWest, altEast;  // alternating-colour order

    std::string& cards(Seat seat);
    const std::string& cards(Seat seat) const;
    std::string& altCards(Seat seat);
    const std::string& altCards(Seat seat) const;
    std::string& suit(Seat seat, Suit suit);
    const std::string& suit(Seat seat, Suit suit) const;

    // The fields agree with each other: the four seats hold 52 different cards, each suit and
    // alternating-colour field matches its seat's cards, dealer and vulnerability are ones the
    // record may hold. A record with no deal at all (every card and suit field blank) agrees
    // too. A repair uses this to tell a record from garbage that happens to decode as one.
    bool isConsistent() const;

    friend bool operator==(const Hand&, const Hand&) = default;
};

}  // namespace tarvo
