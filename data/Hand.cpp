#include "data/Hand.h"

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

}  // namespace tarvo
