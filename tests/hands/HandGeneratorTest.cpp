/*
 * Tests the board generator against a store in a temporary folder, using the two test random
 * sources. RepeatableRandom gives varied deals that can be reproduced, while TopOfRange always
 * returns the top of each range and counts its draws. The checks cover the soundness of every
 * generated board and the exact shuffle order. They also cover the two counters in the config
 * record, which StirRandom counts down and reloads, the number of draws a deal costs and the
 * limits on which events can be dealt. Two more tests check ChaChaRandom's range, spread and
 * per-instance keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "hands/ChaChaRandom.h"
#include "hands/HandForms.h"
#include "hands/HandGenerator.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

using testing::RepeatableRandom;
using testing::TopOfRange;

class HandGeneratorTest : public testing::StoreFixture {
  protected:
    // Sets both counters in the single config record, creating the record first if there is none,
    // so each case starts from known values.
    void setCounters(std::int32_t first, std::int32_t second) {
        Config config = store->config().fetchOrCreate().value();
        config.randomNo1 = first;
        config.randomNo2 = second;
        ASSERT_TRUE(store->config().update(config).ok());
    }
};

// Every card once, seat strings ascending, suit strings highest first and matching the seat.
void expectSoundBoard(const Hand& hand) {
    std::set<int> seen;
    for (Seat seat : kRecordSeatOrder) {
        const std::string& text = hand.cards(seat);
        ASSERT_EQ(text.size(), 26u) << "board " << hand.number;
        int previous = 0;
        std::array<std::string, 5> suits;
        // A seat string holds 13 two-digit card numbers, each of which must be a valid card larger
        // than the one before.
        for (std::size_t at = 0; at < 26; at += 2) {
            auto card = Card::fromText(text.substr(at, 2));
            ASSERT_TRUE(card) << text;
            EXPECT_GT(card->number(), previous) << text;
            previous = card->number();
            seen.insert(card->number());
            // Cards arrive in ascending number, and within a suit a lower number is a higher card,
            // so inserting each rank at the front builds the suit string highest first.
            suits[static_cast<std::size_t>(card->suit())].insert(0, 1, card->rankChar());
        }
        std::size_t total = 0;
        for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
            EXPECT_EQ(hand.suit(seat, suit), suits[static_cast<std::size_t>(suit)]);
            total += hand.suit(seat, suit).size();
        }
        EXPECT_EQ(total, 13u);
        EXPECT_EQ(hand.altCards(seat), AlternateSuitOrder(text));
    }
    EXPECT_EQ(seen.size(), 52u) << "board " << hand.number;
}

// Indexes 15 and 16 are boards 16 and 17: West deals board 16 with E/W vulnerable, and board 17
// starts the cycle again with North dealing and nobody vulnerable.
TEST_F(HandGeneratorTest, GeneratesSoundBoardsWithDealerAndVulnerability) {
    const auto event = addEvent("Club night", 20);
    RepeatableRandom random(7);
    auto made = HandGenerator(*store, random).GenerateHands(event);
    ASSERT_TRUE(made.ok()) << made.error().text;
    EXPECT_EQ(made.value(), 20);

    const auto boards = store->hands().ofEvent(event);
    ASSERT_EQ(boards.size(), 20u);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(boards[i].number, static_cast<int>(i + 1));
        EXPECT_EQ(boards[i].event, event);
        expectSoundBoard(boards[i]);
    }
    EXPECT_EQ(boards[15].dealer, "W");
    EXPECT_EQ(boards[15].vul, "E/W");
    EXPECT_EQ(boards[16].dealer, "N");
    EXPECT_EQ(boards[16].vul, "Nil");
    // Two consecutive boards must not come out the same.
    EXPECT_NE(boards[0].north, boards[1].north);
}

// With every draw at the top of its range no card moves, so cards 1 to 13 go to North, 14 to 26 to
// South, 27 to 39 to West and 40 to 52 to East.
TEST_F(HandGeneratorTest, ShuffleIsFisherYatesFromTheTop) {
    const auto event = addEvent("Fixed", 1);
    TopOfRange random;
    ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
    const Hand board = *store->hands().fetch(event, 1);
    EXPECT_EQ(board.north, "01020304050607080910111213");
    EXPECT_EQ(board.south, "14151617181920212223242526");
    EXPECT_EQ(board.west, "27282930313233343536373839");
    EXPECT_EQ(board.east, "40414243444546474849505152");
    EXPECT_EQ(board.nc, "AKQJT98765432");
    EXPECT_EQ(board.sd, "AKQJT98765432");
}

// Each case gives the first counter before the call and its expected range after. Values above 1
// drop by one (5 to 4, 2 to 1), while 1, 0 and negatives reload to somewhere from 100 to 1000. The
// second counter, set to 0 beforehand, is redrawn in 1 to 200 and becomes the draw count per card.
TEST_F(HandGeneratorTest, StirRandomCountsDownAndReloads) {
    struct Case {
        std::int32_t before;
        std::int32_t low, high;
    };
    for (const Case& c : {Case{5, 4, 4}, Case{2, 1, 1}, Case{1, 100, 1000}, Case{0, 100, 1000},
                          Case{-3, 100, 1000}}) {
        setCounters(c.before, 0);
        // Each case seeds its own stream from its starting value, so a failing case repeats the
        // same way.
        RepeatableRandom random(static_cast<std::uint64_t>(c.before + 10));
        HandGenerator generator(*store, random);
        auto draws = generator.StirRandom();
        ASSERT_TRUE(draws.ok()) << draws.error().text;
        const Config after = *store->config().fetch();
        EXPECT_GE(after.randomNo1, c.low) << c.before;
        EXPECT_LE(after.randomNo1, c.high) << c.before;
        EXPECT_GE(after.randomNo2, 1);
        EXPECT_LE(after.randomNo2, 200);
        EXPECT_EQ(draws.value(), after.randomNo2);
        EXPECT_EQ(generator.drawsPerCard(), after.randomNo2);
    }
}

TEST_F(HandGeneratorTest, StirRandomCreatesTheMissingConfigRecord) {
    ASSERT_EQ(store->config().count(), 0);
    TopOfRange random;
    HandGenerator generator(*store, random);
    // The config record is created on demand, and TopOfRange makes the reload give its top, 1000;
    // the second call counts down to 999, which shows the first value was stored.
    ASSERT_TRUE(generator.StirRandom().ok());
    ASSERT_EQ(store->config().count(), 1);
    EXPECT_EQ(store->config().fetch()->randomNo1, 1000);  // reloaded from 0
    ASSERT_TRUE(generator.StirRandom().ok());
    EXPECT_EQ(store->config().fetch()->randomNo1, 999);  // and persisted
}

TEST_F(HandGeneratorTest, DrawsAsManyTimesAsTheCountersSay) {
    setCounters(4, 0);  // becomes 3: three draws of the per-card count
    const auto event = addEvent("Count", 2);
    TopOfRange random;  // the per-card count comes out as 200
    ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
    // Three draws come from the counter, then 200 for each of 52 cards on each of 2 boards: 3 +
    // 20800 = 20803.
    EXPECT_EQ(random.draws, 3 + 2 * 52 * 200);
}

TEST_F(HandGeneratorTest, RefusesOversizedEventsAndEventsWithDeals) {
    RepeatableRandom random(1);
    HandGenerator generator(*store, random);

    // An event over 999 boards is refused before the config record is touched, and no boards are
    // stored.
    const auto big = addEvent("Too big", 1000);
    auto refused = generator.GenerateHands(big);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().text.find("at most 999 boards"), std::string::npos);
    EXPECT_EQ(store->hands().countOfEvent(big), 0);
    EXPECT_EQ(store->config().count(), 0);  // nothing stirred either

    const auto full = addEvent("Full", 999);
    ASSERT_TRUE(generator.GenerateHands(full).ok());
    EXPECT_EQ(store->hands().countOfEvent(full), 999);
    // An event that already has its boards is refused, and no board is added to it.
    EXPECT_FALSE(generator.GenerateHands(full).ok());
    EXPECT_EQ(store->hands().countOfEvent(full), 999);

    const auto none = addEvent("No boards", 0);
    // An event of 0 boards succeeds with 0 dealt, while an event number not in the store fails.
    auto nothing = generator.GenerateHands(none);
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(nothing.value(), 0);
    EXPECT_FALSE(generator.GenerateHands(4242).ok());
}

TEST(ChaChaRandom, StaysInRangeAndIsEvenlySpread) {
    ChaChaRandom random;
    std::array<int, 53> counts{};
    // 52 × 4000 draws give an expected count of 4000 for each of the 52 values.
    constexpr int kDraws = 52 * 4000;
    for (int i = 0; i < kDraws; ++i) {
        const auto value = random.uniform(1, 52);
        ASSERT_GE(value, 1u);
        ASSERT_LE(value, 52u);
        ++counts[value];
    }
    // Chi-square with 51 degrees of freedom; 120 is far beyond any chance failure.
    double chiSquare = 0;
    for (int v = 1; v <= 52; ++v) {
        const double difference = counts[static_cast<std::size_t>(v)] - 4000.0;
        chiSquare += difference * difference / 4000.0;
    }
    EXPECT_LT(chiSquare, 120.0);
    // A one-value range must return that value, and draws over the widest range tested must stay
    // at or below its top.
    EXPECT_EQ(random.uniform(7, 7), 7u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LE(random.uniform(0, 0xFFFFFFFEu), 0xFFFFFFFEu);
}

TEST(ChaChaRandom, EachGeneratorHasItsOwnKey) {
    // Two generators made without arguments must give different streams; all 64 pairs equal would
    // mean a shared key, and fewer than 4 allows for chance matches.
    ChaChaRandom first, second;
    int same = 0;
    for (int i = 0; i < 64; ++i)
        same += first.next32() == second.next32();
    EXPECT_LT(same, 4);
}

}  // namespace
}  // namespace tarvo
