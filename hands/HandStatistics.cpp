#include "hands/HandStatistics.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "data/Store.h"

namespace tarvo {

namespace {
constexpr std::size_t kSuitWidth = 13;

std::size_t lengthWithoutTrailingBlanks(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

struct ShapeCounter {
    std::string_view pattern;
    std::int32_t Stats::*counter;
};

constexpr std::array<ShapeCounter, 14> kShapes{{
    {"4432", &Stats::s4432},
    {"5332", &Stats::s5332},
    {"5431", &Stats::s5431},
    {"5422", &Stats::s5422},
    {"4333", &Stats::s4333},
    {"6322", &Stats::s6322},
    {"6421", &Stats::s6421},
    {"6331", &Stats::s6331},
    {"5521", &Stats::s5521},
    {"4441", &Stats::s4441},
    {"7321", &Stats::s7321},
    {"6430", &Stats::s6430},
    {"5440", &Stats::s5440},
    {"5530", &Stats::s5530},
}};
}  // namespace

int highCardPoints(std::string_view ranks) {
    int points = 0;
    for (char c : ranks) {
        switch (c) {
            case 'A':
                points += 4;
                break;
            case 'K':
                points += 3;
                break;
            case 'Q':
                points += 2;
                break;
            case 'J':
                points += 1;
                break;
            default:
                break;
        }
    }
    return points;
}

int highCardPoints(const Hand& hand, Seat seat) {
    int points = 0;
    for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs})
        points += highCardPoints(hand.suit(seat, suit));
    return points;
}

void HandStatistics::add(const Hand& hand) {
    ++stats_.hands;
    for (Seat seat : kRecordSeatOrder) {
        int points = 0;
        std::array<std::size_t, 4> lengths{};
        std::size_t i = 0;
        for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
            const std::string& holding = hand.suit(seat, suit);
            points += highCardPoints(
                std::string_view(holding).substr(0, std::min(holding.size(), kSuitWidth)));
            addSuit(holding);
            lengths[i++] = lengthWithoutTrailingBlanks(holding);
        }
        addShape(lengths);
        switch (seat) {
            case Seat::North:
                stats_.npThis += points;
                break;
            case Seat::South:
                stats_.spThis += points;
                break;
            case Seat::West:
                stats_.wpThis += points;
                break;
            case Seat::East:
                stats_.epThis += points;
                break;
        }
    }
}

void HandStatistics::addSuit(const std::string& holding) {
    const std::size_t length = lengthWithoutTrailingBlanks(holding);
    if (length == 0) {
        ++stats_.voids;
    } else if (length == 1) {
        ++stats_.singletons;
        switch (holding.front()) {
            case 'A':
                ++stats_.sa;
                break;
            case 'K':
                ++stats_.sk;
                break;
            case 'Q':
                ++stats_.sq;
                break;
            case 'J':
                ++stats_.sj;
                break;
            case 'T':
                ++stats_.st;
                break;
            default:
                ++stats_.so;
                break;
        }
    } else if (length >= 10) {
        ++stats_.l10;
    } else if (length >= 5) {
        std::int32_t Stats::*const longSuits[] = {&Stats::l5, &Stats::l6, &Stats::l7, &Stats::l8,
                                                  &Stats::l9};
        ++(stats_.*longSuits[length - 5]);
    }
}

void HandStatistics::addShape(std::array<std::size_t, 4> lengths) {
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    std::string written;
    for (std::size_t length : lengths)
        written += std::to_string(length);
    const std::string_view firstFour = std::string_view(written).substr(0, 4);
    for (const auto& shape : kShapes) {
        if (firstFour == shape.pattern) {
            ++(stats_.*shape.counter);
            return;
        }
    }
    ++stats_.sOther;
}

Result<Stats> ComputeStatistics(Store& store, std::int32_t event) {
    HandStatistics statistics;
    for (const Hand& hand : store.hands().ofEvent(event))
        statistics.add(hand);
    if (auto stored = store.stats().replace(statistics.stats()); !stored)
        return stored.error();
    return statistics.stats();
}

std::vector<std::pair<std::string, std::string>> statsFields(const Stats& s) {
    const auto text = [](auto value) {
        std::ostringstream out;
        if constexpr (std::is_floating_point_v<decltype(value)>) {
            // The REAL fields hold whole numbers; show them as such.
            if (value == static_cast<double>(static_cast<std::int64_t>(value)))
                out << static_cast<std::int64_t>(value);
            else
                out << std::setprecision(17) << value;
        } else {
            out << value;
        }
        return out.str();
    };
    return {
        {"STA:ID", text(s.id)},         {"STA:HANDS", text(s.hands)},
        {"STA:NPTHIS", text(s.npThis)}, {"STA:NPAVE", text(s.npAve)},
        {"STA:SPTHIS", text(s.spThis)}, {"STA:SPAVE", text(s.spAve)},
        {"STA:WPTHIS", text(s.wpThis)}, {"STA:WPAVE", text(s.wpAve)},
        {"STA:EPTHIS", text(s.epThis)}, {"STA:EPAVE", text(s.epAve)},
        {"STA:VOID", text(s.voids)},    {"STA:SINGLETONS", text(s.singletons)},
        {"STA:SA", text(s.sa)},         {"STA:SK", text(s.sk)},
        {"STA:SQ", text(s.sq)},         {"STA:SJ", text(s.sj)},
        {"STA:ST", text(s.st)},         {"STA:SO", text(s.so)},
        {"STA:S4432", text(s.s4432)},   {"STA:S5332", text(s.s5332)},
        {"STA:S5431", text(s.s5431)},   {"STA:S5422", text(s.s5422)},
        {"STA:S4333", text(s.s4333)},   {"STA:S6322", text(s.s6322)},
        {"STA:S6421", text(s.s6421)},   {"STA:S6331", text(s.s6331)},
        {"STA:S5521", text(s.s5521)},   {"STA:S4441", text(s.s4441)},
        {"STA:S7321", text(s.s7321)},   {"STA:S6430", text(s.s6430)},
        {"STA:S5440", text(s.s5440)},   {"STA:S5530", text(s.s5530)},
        {"STA:SOTHER", text(s.sOther)}, {"STA:L5", text(s.l5)},
        {"STA:L6", text(s.l6)},         {"STA:L7", text(s.l7)},
        {"STA:L8", text(s.l8)},         {"STA:L9", text(s.l9)},
        {"STA:L10", text(s.l10)},
    };
}

}  // namespace tarvo
