/*
 * Tests HandStatistics, which takes deals one at a time through add and sums them in a Stats
 * record. It also tests ComputeStatistics, which computes an event's statistics from the store and
 * keeps a single record of them. Boards are built from sixteen suit strings by the local board
 * helper, so each test controls every hand's shape and honours. The cases check point counts,
 * distribution patterns, voids, singletons, long suits, the letters the count ignores, and the
 * names and order of the fields that statsFields lists.
 */
#include <gtest/gtest.h>

#include <set>

#include "hands/HandStatistics.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// A board given by its sixteen suit strings, seats North, South, West, East, each spades,
// hearts, diamonds, clubs.
Hand board(std::array<std::array<const char*, 4>, 4> seats) {
    Hand hand;
    // The helper's rows follow kRecordSeatOrder, so rows one to four fill North, South, West and
    // East.
    for (std::size_t s = 0; s < 4; ++s) {
        const Seat seat = kRecordSeatOrder[s];
        hand.suit(seat, Suit::Spades) = seats[s][0];
        hand.suit(seat, Suit::Hearts) = seats[s][1];
        hand.suit(seat, Suit::Diamonds) = seats[s][2];
        hand.suit(seat, Suit::Clubs) = seats[s][3];
    }
    return hand;
}

TEST(HandStatistics, NorthWithAllTheSpades) {
    HandStatistics statistics;
    // Points are 4, 3, 2 and 1 for A, K, Q and J: North's spades give 10, South's AKQJ gives 10,
    // West's AKQJ and AKQ give 19 and East's jack gives 1. The 13-card suit counts once in l10,
    // and West, South and East each hold a 6-card suit for l6 = 3.
    statistics.add(board({{{"AKQJT98765432", "", "", ""},
                           {"", "AKQJ", "T98", "765432"},      // 6-4-3-0 -> 6430
                           {"", "T98765", "AKQJ", "AKQ"},      // 6-4-3-0
                           {"", "432", "765432", "JT98"}}}));  // 6-4-3-0
    const Stats& s = statistics.stats();
    EXPECT_EQ(s.id, 1);
    EXPECT_EQ(s.hands, 1);
    EXPECT_EQ(s.npThis, 10);
    EXPECT_EQ(s.spThis, 10.0);
    EXPECT_EQ(s.wpThis, 19.0);
    EXPECT_EQ(s.epThis, 1);
    EXPECT_EQ(s.voids, 6);  // three of North's, one each of the others
    EXPECT_EQ(s.l10, 1);
    EXPECT_EQ(s.l6, 3);
    EXPECT_EQ(s.sOther, 1);
    EXPECT_EQ(s.s6430, 3);
    EXPECT_EQ(s.singletons, 0);
    EXPECT_EQ(s.npAve, 0.0);
}

TEST(HandStatistics, SingletonsShapesAndLongSuits) {
    HandStatistics statistics;
    // Shapes go by suit lengths whatever their order, so North's 3-3-3-4 counts as 4333 and two
    // hands count as 5431.
    statistics.add(board({{{"AKQ", "JT9", "876", "5432"},      // 4333 in any order
                           {"9", "AKQJ", "T8765", "432"},      // 5431, singleton nine
                           {"T", "T987", "AKQJ", "AKQJ"},      // 4441, singleton ten
                           {"A", "65432", "KQJ2", "T98"}}}));  // 5431, singleton ace
    const Stats& s = statistics.stats();
    EXPECT_EQ(s.s4333, 1);
    EXPECT_EQ(s.s5431, 2);
    EXPECT_EQ(s.s4441, 1);
    EXPECT_EQ(s.singletons, 3);
    EXPECT_EQ(s.so, 1);
    EXPECT_EQ(s.st, 1);
    EXPECT_EQ(s.sa, 1);
    EXPECT_EQ(s.l5, 2);
    EXPECT_EQ(s.voids, 0);
    // Per deal the shapes count four hands; voids, singletons, unscored and long suits 16.
    const int shapes = s.s4432 + s.s5332 + s.s5431 + s.s5422 + s.s4333 + s.s6322 + s.s6421 +
                       s.s6331 + s.s5521 + s.s4441 + s.s7321 + s.s6430 + s.s5440 + s.s5530 +
                       s.sOther;
    EXPECT_EQ(shapes, 4);
}

TEST(HandStatistics, EveryPatternInItsOrderAndOtherShapes) {
    struct Case {
        std::array<const char*, 4> suits;
        std::int32_t Stats::*counter;
    };
    // Each case gives all four seats the same suit strings, so every hand falls under the one
    // counter named, which must reach 4. Hands of unlisted shapes, such as 7411 and 9310, count as
    // sOther.
    const Case cases[] = {
        {{"AKQJ", "T987", "654", "32"}, &Stats::s4432},
        {{"AK", "QJT98", "765", "432"}, &Stats::s5332},
        {{"AKQJT", "9", "8765", "432"}, &Stats::s5431},
        {{"AK", "QJ", "T987", "65432"}, &Stats::s5422},
        {{"AKQ", "JT9", "876", "5432"}, &Stats::s4333},
        {{"AKQJT9", "87", "654", "32"}, &Stats::s6322},
        {{"AKQJT9", "8765", "43", "2"}, &Stats::s6421},
        {{"AKQJT9", "876", "543", "2"}, &Stats::s6331},
        {{"AKQJT", "98765", "43", "2"}, &Stats::s5521},
        {{"AKQJ", "T987", "6543", "2"}, &Stats::s4441},
        {{"AKQJT98", "765", "43", "2"}, &Stats::s7321},
        {{"AKQJT9", "8765", "432", ""}, &Stats::s6430},
        {{"AKQJT", "9876", "5432", ""}, &Stats::s5440},
        {{"AKQJT", "98765", "432", ""}, &Stats::s5530},
        {{"AKQJT98", "6543", "2", "7"}, &Stats::sOther},  // 7411
        {{"AKQJT9876", "543", "2", ""}, &Stats::sOther},  // 9310
    };
    for (const Case& c : cases) {
        HandStatistics statistics;
        statistics.add(board({{c.suits, c.suits, c.suits, c.suits}}));
        EXPECT_EQ(statistics.stats().*c.counter, 4) << c.suits[0] << "." << c.suits[1];
    }
}

TEST(HandStatistics, OnlyRankLettersInTheFirstThirteenPlacesScore) {
    HandStatistics statistics;
    // Each suit string is scored on its own: x and ? score nothing, and only the thirteen queens
    // in the first places of the fourteen-letter club string count, for 4 + 3 + 1 + 13 × 2 = 34.
    // The club string's length still counts in l10.
    statistics.add(board({{{"AKxJ", "??", "", "QQQQQQQQQQQQQA"},
                           {"", "", "", ""},
                           {"", "", "", ""},
                           {"", "", "", ""}}}));
    EXPECT_EQ(statistics.stats().npThis, 4 + 3 + 1 + 13 * 2);
    EXPECT_EQ(statistics.stats().l10, 1);
}

class ComputeStatisticsTest : public testing::StoreFixture {};

TEST_F(ComputeStatisticsTest, KeepsOneRecordOfTheLastEvent) {
    const auto first = addEvent("First", 2);
    const auto second = addEvent("Second", 1);
    const auto empty = addEvent("Empty", 0);
    // Each hand of the suit-per-seat deal is 13-0-0-0, so two boards give sOther 4 × 2 = 8 and
    // voids 3 × 4 × 2 = 24, and North's clubs score 10 per board for npThis 20.
    Hand hand;
    testing::suitPerSeatDeal().writeTo(hand);
    for (auto [event, number] : {std::pair{first, 1}, {first, 2}, {second, 1}}) {
        hand.event = event;
        hand.number = number;
        ASSERT_TRUE(store->hands().insert(hand).ok());
    }

    auto stats = ComputeStatistics(*store, first);
    ASSERT_TRUE(stats.ok()) << stats.error().text;
    EXPECT_EQ(stats.value().hands, 2);
    EXPECT_EQ(stats.value().npThis, 20);
    EXPECT_EQ(stats.value().sOther, 8);
    EXPECT_EQ(stats.value().voids, 24);
    // Every call replaces the single stored record, so a repeat call for the same event still
    // leaves one record.
    ASSERT_TRUE(ComputeStatistics(*store, first).ok());
    EXPECT_EQ(store->stats().count(), 1);
    EXPECT_EQ(*store->stats().fetch(), stats.value());

    ASSERT_TRUE(ComputeStatistics(*store, second).ok());
    EXPECT_EQ(store->stats().fetch()->hands, 1);
    // An event without boards leaves an all-zero record that still has id 1.
    ASSERT_TRUE(ComputeStatistics(*store, empty).ok());
    Stats zero;
    zero.id = 1;
    EXPECT_EQ(*store->stats().fetch(), zero);
    EXPECT_EQ(store->stats().count(), 1);
}

TEST(StatsFields, NamesEveryFieldOnceInRecordOrder) {
    Stats stats;
    // spThis is set to 240.0 and must print as 240, with no decimals.
    stats.hands = 24;
    stats.spThis = 240;
    stats.l10 = 3;
    const auto fields = statsFields(stats);
    ASSERT_EQ(fields.size(), 39u);
    EXPECT_EQ(fields.front().first, "STA:ID");
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"STA:HANDS", "24"}));
    EXPECT_EQ(fields[4], (std::pair<std::string, std::string>{"STA:SPTHIS", "240"}));
    EXPECT_EQ(fields.back(), (std::pair<std::string, std::string>{"STA:L10", "3"}));
    std::set<std::string> names;
    for (const auto& field : fields)
        names.insert(field.first);
    EXPECT_EQ(names.size(), fields.size());
}

}  // namespace
}  // namespace tarvo
