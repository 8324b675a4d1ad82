#include <gtest/gtest.h>

#include <set>

#include "dealer/HandLayout.h"
#include "tests/dealer/SessionHarness.h"

namespace tarvo {
namespace {

TEST(HandLayoutTest, CardValuesOfTheCardLibrary) {
    EXPECT_EQ(HandLayout::faceValue(1), 4);    // two of clubs
    EXPECT_EQ(HandLayout::faceValue(13), 0);   // ace of clubs
    EXPECT_EQ(HandLayout::faceValue(52), 3);   // ace of spades
    EXPECT_EQ(HandLayout::faceValue(51), 51);  // king of spades
    EXPECT_EQ(HandLayout::faceValue(24), 45);  // queen of diamonds: rank index 11
    std::set<int> values;
    for (int card = 1; card <= 52; ++card)
        values.insert(HandLayout::faceValue(card));
    EXPECT_EQ(values.size(), 52u);
    EXPECT_EQ(*values.rbegin(), 51);
    EXPECT_EQ(HandLayout::backValue(1), 54);
    EXPECT_EQ(HandLayout::backValue(12), 65);
    EXPECT_EQ(HandLayout::backValue(13), 67);
    EXPECT_EQ(HandLayout::backValue(14), 68);
}

TEST(HandLayoutTest, SeatsInOrderEachFromItsLastCardAtTheFixedPositions) {
    Hand hand = test::makeHand(5);
    auto cards = HandLayout::place(hand, {});
    ASSERT_EQ(cards.size(), 52u);
    struct Expect {
        Seat seat;
        int x, y, dx, dy;
    };
    const Expect rows[] = {{Seat::North, 100, 70, 25, 0},
                           {Seat::South, 100, 320, 25, 0},
                           {Seat::West, 10, 65, 0, 22},
                           {Seat::East, 490, 65, 0, 22}};
    for (int row = 0; row < 4; ++row) {
        const std::string& text = hand.cards(rows[row].seat);
        for (int i = 0; i < 13; ++i) {
            const CardPlacement& card = cards[static_cast<std::size_t>(row * 13 + i)];
            EXPECT_EQ(card.seat, rows[row].seat);
            EXPECT_EQ(card.card, std::stoi(text.substr(static_cast<std::size_t>(24 - 2 * i), 2)));
            EXPECT_EQ(card.x, rows[row].x + i * rows[row].dx);
            EXPECT_EQ(card.y, rows[row].y + i * rows[row].dy);
            EXPECT_EQ(card.mode, 0);
            EXPECT_EQ(card.value, HandLayout::faceValue(card.card));
        }
    }
    auto backs = HandLayout::place(hand, {.showBacks = true, .backDesign = 0});
    for (const auto& card : backs) {
        EXPECT_EQ(card.mode, 1);
        EXPECT_EQ(card.value, 53);  // a fresh settings record: the painter's plain back
    }
}

}  // namespace
}  // namespace tarvo
