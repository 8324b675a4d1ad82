#include "data/Hand.h"

#include <algorithm>
#include <string_view>

namespace tarvo {

namespace {
template <typename H>
auto& cardsOf(H& h, Seat seat) {
    switch (seat) {
        case Seat::North:
            return h.north;
        case Seat::South:
            return h.south;
        case Seat::West:
            return h.west;
        case Seat::East:
            break;
    }
    return h.east;
}

template <typename H>
auto& altCardsOf(H& h, Seat seat) {
    switch (seat) {
        case Seat::North:
            return h.altNorth;
        case Seat::South:
            return h.altSouth;
        case Seat::West:
            return h.altWest;
        case Seat::East:
            break;
    }
    return h.altEast;
}

template <typename H>
auto& suitOf(H& h, Seat seat, Suit suit) {
    // Record order within a seat: spades, hearts, diamonds, clubs.
    auto pick = [suit](auto& s, auto& he, auto& d, auto& c) -> auto& {
        switch (suit) {
            case Suit::Spades:
                return s;
            case Suit::Hearts:
                return he;
            case Suit::Diamonds:
                return d;
            case Suit::Clubs:
                break;
        }
        return c;
    };
    switch (seat) {
        case Seat::North:
            return pick(h.ns, h.nh, h.nd, h.nc);
        case Seat::South:
            return pick(h.ss, h.sh, h.sd, h.sc);
        case Seat::West:
            return pick(h.ws, h.wh, h.wd, h.wc);
        case Seat::East:
            break;
    }
    return pick(h.es, h.eh, h.ed, h.ec);
}
}  // namespace

std::string& Hand::cards(Seat seat) {
    return cardsOf(*this, seat);
}
const std::string& Hand::cards(Seat seat) const {
    return cardsOf(*this, seat);
}
std::string& Hand::altCards(Seat seat) {
    return altCardsOf(*this, seat);
}
const std::string& Hand::altCards(Seat seat) const {
    return altCardsOf(*this, seat);
}
std::string& Hand::suit(Seat seat, Suit s) {
    return suitOf(*this, seat, s);
}
const std::string& Hand::suit(Seat seat, Suit s) const {
    return suitOf(*this, seat, s);
}

bool Hand::isConsistent() const {
    static constexpr std::string_view kRanks = "23456789TJQKA";
    static constexpr std::array<Suit, 4> kSuitsHighFirst{Suit::Spades, Suit::Hearts,
                                                         Suit::Diamonds, Suit::Clubs};
    bool blank = true;
    for (Seat seat : kRecordSeatOrder) {
        blank = blank && cards(seat).empty() && altCards(seat).empty();
        for (Suit s : kSuitsHighFirst)
            blank = blank && suit(seat, s).empty();
    }
    if (blank)
        return true;
    if (dealer.size() != 1 || std::string_view("NESW").find(dealer[0]) == std::string_view::npos)
        return false;
    if (vul != "Nil" && vul != "N/S" && vul != "E/W" && vul != "All")
        return false;
    std::array<bool, 53> seen{};
    for (Seat seat : kRecordSeatOrder) {
        const std::string& list = cards(seat);
        if (list.size() != 26 || list.find_first_not_of("0123456789") != std::string::npos)
            return false;
        std::array<std::string, 5> expected;  // by suit number, highest rank first
        for (std::size_t i = 24 + 2; i >= 2; i -= 2) {
            int card = (list[i - 2] - '0') * 10 + (list[i - 1] - '0');
            if (card < 1 || card > 52 || seen[static_cast<std::size_t>(card)])
                return false;
            seen[static_cast<std::size_t>(card)] = true;
            expected[static_cast<std::size_t>((card - 1) / 13 + 1)] +=
                kRanks[static_cast<std::size_t>((card - 1) % 13)];
        }
        for (Suit s : kSuitsHighFirst)
            if (suit(seat, s) != expected[static_cast<std::size_t>(s)])
                return false;
        const std::string& alt = altCards(seat);
        if (!alt.empty()) {
            std::array<std::string, 13> pairs, altPairs;
            if (alt.size() != 26)
                return false;
            for (std::size_t i = 0; i < 13; ++i) {
                pairs[i] = list.substr(2 * i, 2);
                altPairs[i] = alt.substr(2 * i, 2);
            }
            std::sort(altPairs.begin(), altPairs.end());
            if (altPairs != pairs)
                return false;
        }
    }
    return true;
}

}  // namespace tarvo
