#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>

#include "data/Hand.h"

namespace tarvo::testing {

// A board with a random deal whose fields agree with each other, made without the generator
// under test. Its North field (26 digits) is as good as unique, so it marks where the board
// lies in a file.
inline Hand randomHand(std::int32_t event, std::int32_t number, std::mt19937& random) {
    static constexpr std::string_view kRanks = "23456789TJQKA";
    std::array<int, 52> deck;
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), random);
    Hand hand;
    hand.event = event;
    hand.number = number;
    hand.dealer = std::string(1, "WNES"[number % 4]);
    hand.vul = "Nil";
    for (std::size_t s = 0; s < 4; ++s) {
        Seat seat = kRecordSeatOrder[s];
        std::array<int, 13> cards;
        std::copy_n(deck.begin() + static_cast<long>(13 * s), 13, cards.begin());
        std::sort(cards.begin(), cards.end());
        for (int card : cards) {
            hand.cards(seat) += static_cast<char>('0' + card / 10);
            hand.cards(seat) += static_cast<char>('0' + card % 10);
        }
        for (auto it = cards.rbegin(); it != cards.rend(); ++it)
            hand.suit(seat, static_cast<Suit>((*it - 1) / 13 + 1)) += kRanks[(*it - 1) % 13];
    }
    return hand;
}

// For each board, the page (from 0) of a file's bytes on which its North field lies.
inline std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> pagesOfBoards(
    const std::string& data, const std::map<std::pair<std::int32_t, std::int32_t>, Hand>& hands,
    std::size_t pageSize = 4096) {
    std::unordered_map<std::string, std::pair<std::int32_t, std::int32_t>> byNorth;
    for (const auto& [board, hand] : hands)
        byNorth[hand.north] = board;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> pages;
    for (std::size_t at = 0; at + 26 <= data.size(); ++at) {
        if (data[at] < '0' || data[at] > '5')
            continue;
        auto found = byNorth.find(data.substr(at, 26));
        if (found != byNorth.end() && !pages.count(found->second))
            pages[found->second] = at / pageSize;
    }
    return pages;
}

}  // namespace tarvo::testing
