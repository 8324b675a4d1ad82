#include <gtest/gtest.h>

#include "dealer/SpokenHand.h"

namespace tarvo {
namespace {

// The four seats of one board, as the dealing window's table speaks them: suits from spades
// down, ten spoken as 10, a void as "none".
TEST(SpokenHandTest, EverySeatSpadesFirstTenAsNumberVoidAsNone) {
    Hand hand;
    hand.ns = "AK4";
    hand.nh = "QT";
    hand.nd = "";
    hand.nc = "J98765432";
    hand.ss = "QJT98";
    hand.sh = "AK";
    hand.sd = "AKQJ";
    hand.sc = "AK";
    hand.es = "7";
    hand.eh = "J98765432";
    hand.ed = "T9";
    hand.ec = "Q";
    hand.ws = "6532";
    hand.wh = "";
    hand.wd = "8765432";
    hand.wc = "T";
    EXPECT_EQ(spokenHand(hand, Seat::North),
              "North: spades A K 4; hearts Q 10; diamonds none; clubs J 9 8 7 6 5 4 3 2");
    EXPECT_EQ(spokenHand(hand, Seat::South),
              "South: spades Q J 10 9 8; hearts A K; diamonds A K Q J; clubs A K");
    EXPECT_EQ(spokenHand(hand, Seat::East),
              "East: spades 7; hearts J 9 8 7 6 5 4 3 2; diamonds 10 9; clubs Q");
    EXPECT_EQ(spokenHand(hand, Seat::West),
              "West: spades 6 5 3 2; hearts none; diamonds 8 7 6 5 4 3 2; clubs 10");
}

}  // namespace
}  // namespace tarvo
