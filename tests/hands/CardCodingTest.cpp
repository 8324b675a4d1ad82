#include <gtest/gtest.h>

#include <set>

#include "hands/BoardConditions.h"
#include "hands/Card.h"
#include "hands/Deal.h"
#include "hands/HandForms.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

std::vector<Card> cards(std::initializer_list<int> numbers) {
    std::vector<Card> out;
    for (int n : numbers)
        out.push_back(*Card::fromNumber(n));
    return out;
}

TEST(Card, NumbersSuitsAndRanks) {
    struct Case {
        int number;
        Suit suit;
        int rank;
        char letter;
    };
    const Case cases[] = {{1, Suit::Clubs, 1, '2'},     {13, Suit::Clubs, 13, 'A'},
                          {14, Suit::Diamonds, 1, '2'}, {26, Suit::Diamonds, 13, 'A'},
                          {35, Suit::Hearts, 9, 'T'},   {40, Suit::Spades, 1, '2'},
                          {49, Suit::Spades, 10, 'J'},  {52, Suit::Spades, 13, 'A'}};
    for (const Case& c : cases) {
        const Card card = *Card::fromNumber(c.number);
        EXPECT_EQ(card.suit(), c.suit) << c.number;
        EXPECT_EQ(card.rank(), c.rank) << c.number;
        EXPECT_EQ(card.rankChar(), c.letter) << c.number;
        EXPECT_EQ(Card::fromRankChar(c.suit, c.letter), card) << c.number;
    }
    EXPECT_EQ(Card::fromNumber(52)->name(), "ace of spades");
    EXPECT_EQ(Card::fromNumber(9)->name(), "ten of clubs");
}

TEST(Card, TextIsTwoDigitsAndOnlyCardNumbersParse) {
    EXPECT_EQ(Card::fromNumber(1)->text(), "01");
    EXPECT_EQ(Card::fromNumber(52)->text(), "52");
    EXPECT_EQ(Card::fromText("07")->number(), 7);
    for (const char* bad : {"00", "53", "99", " 5", "5 ", "  ", "-1", "5", "123", "a1", ""})
        EXPECT_FALSE(Card::fromText(bad)) << '"' << bad << '"';
    EXPECT_FALSE(Card::fromNumber(0));
    EXPECT_FALSE(Card::fromNumber(53));
    EXPECT_FALSE(Card::fromRankChar(Suit::Spades, 'X'));
    EXPECT_FALSE(Card::fromRankChar(Suit::Spades, '1'));
    EXPECT_EQ(Card::fromRankChar(Suit::Hearts, 't'), Card::fromRankChar(Suit::Hearts, 'T'));
}

TEST(Card, FileNumbersRunTheOtherWay) {
    EXPECT_EQ(Card::fromFileNumber(1)->name(), "ace of spades");
    EXPECT_EQ(Card::fromFileNumber(13)->name(), "two of spades");
    EXPECT_EQ(Card::fromFileNumber(14)->name(), "ace of hearts");
    EXPECT_EQ(Card::fromFileNumber(27)->name(), "ace of diamonds");
    EXPECT_EQ(Card::fromFileNumber(40)->name(), "ace of clubs");
    EXPECT_EQ(Card::fromFileNumber(52)->name(), "two of clubs");
    EXPECT_FALSE(Card::fromFileNumber(0));
    EXPECT_FALSE(Card::fromFileNumber(53));
    for (int n = 1; n <= 52; ++n)
        EXPECT_EQ(Card::fromNumber(n)->fileNumber(), 53 - n);
}

TEST(BoardConditions, DealerAndVulnerabilityFollowTheBoardNumber) {
    const char* dealers[] = {"N", "E", "S", "W"};
    const char* vulnerabilities[] = {"Nil", "N/S", "E/W", "All", "N/S", "E/W", "All", "Nil",
                                     "E/W", "All", "Nil", "N/S", "All", "Nil", "N/S", "E/W"};
    for (int board = 1; board <= 48; ++board) {
        EXPECT_EQ(dealerOf(board), dealers[(board - 1) % 4]) << board;
        EXPECT_EQ(vulnerabilityOf(board), vulnerabilities[(board - 1) % 16]) << board;
    }
    Hand hand;
    setBoard(hand, 16);
    EXPECT_EQ(hand.number, 16);
    EXPECT_EQ(hand.dealer, "W");
    EXPECT_EQ(hand.vul, "E/W");
    setBoard(hand, 17);
    EXPECT_EQ(hand.dealer, "N");
    EXPECT_EQ(hand.vul, "Nil");
}

TEST(WriteSeat, SeatStringAscendingSuitsFromTheAceDown) {
    Hand hand;
    hand.ns = "stale";
    // Spades A K T 9 5, hearts Q, diamonds none, clubs 2 3 4 5 6 7 8.
    WriteSeat(hand, Seat::North, cards({52, 51, 48, 47, 43, 37, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(hand.north, "01020304050607374347485152");
    EXPECT_EQ(hand.ns, "AKT95");
    EXPECT_EQ(hand.nh, "Q");
    EXPECT_EQ(hand.nd, "");
    EXPECT_EQ(hand.nc, "8765432");
    EXPECT_EQ(hand.south, "");  // other seats untouched
}

TEST(AlternateSuitOrder, RegroupsSuitsSoColoursAlternate) {
    // Clubs 01 02, diamonds 14, hearts 27 28, spades 40.
    EXPECT_EQ(AlternateSuitOrder("01021427284052"), "14010227284052");
    // No clubs but both red suits: diamonds, spades, hearts.
    EXPECT_EQ(AlternateSuitOrder("14152728404142"), "14154041422728");
    // No hearts, or no diamonds: unchanged.
    EXPECT_EQ(AlternateSuitOrder("01021415404142"), "01021415404142");
    EXPECT_EQ(AlternateSuitOrder("01022728404142"), "01022728404142");
    // Pairs that are no card are dropped, a stray last character ignored.
    EXPECT_EQ(AlternateSuitOrder("0114  2700"), "140127");
    EXPECT_EQ(AlternateSuitOrder("011427x"), "140127");
    EXPECT_EQ(AlternateSuitOrder(""), "");
}

TEST(Deal, WritesEveryFormOfTheHand) {
    Hand hand;
    testing::suitPerSeatDeal().writeTo(hand);
    EXPECT_EQ(hand.north, "01020304050607080910111213");
    EXPECT_EQ(hand.east, "40414243444546474849505152");
    EXPECT_EQ(hand.nc, "AKQJT98765432");
    EXPECT_EQ(hand.ns, "");
    EXPECT_EQ(hand.es, "AKQJT98765432");
    EXPECT_EQ(hand.altNorth, hand.north);
    auto back = Deal::fromHand(hand);
    ASSERT_TRUE(back.ok()) << back.error().text;
    EXPECT_EQ(back.value().holder(*Card::fromNumber(30)), Seat::West);
}

TEST(Deal, ReadingAStoredBoardFindsEveryFault) {
    Hand good;
    testing::suitPerSeatDeal().writeTo(good);

    Hand duplicate = good;
    duplicate.south.replace(0, 2, "01");  // North's two of clubs, and South's 14 is lost
    auto result = Deal::fromHand(duplicate);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text, "The two of clubs is held by North and by South.");

    Hand shortSeat = good;
    shortSeat.west.pop_back();
    EXPECT_NE(Deal::fromHand(shortSeat).error().text.find("West's cards"), std::string::npos);

    Hand badPair = good;
    badPair.east.replace(4, 2, "53");
    EXPECT_NE(Deal::fromHand(badPair).error().text.find("\"53\""), std::string::npos);
}

TEST(DealBuilder, RefusesAThirteenthPlusOneCardAndIncompleteSeats) {
    DealBuilder builder;
    for (int n = 1; n <= 13; ++n)
        EXPECT_FALSE(builder.place(Seat::North, *Card::fromNumber(n)));
    EXPECT_EQ(builder.place(Seat::North, *Card::fromNumber(14)), "North has more than 13 cards.");
    EXPECT_EQ(builder.place(Seat::South, *Card::fromNumber(3)),
              "The four of clubs is held by North and by South.");
    EXPECT_FALSE(builder.build().ok());
    builder.giveRemainingTo(Seat::West);
    EXPECT_EQ(builder.count(Seat::West), 13u);  // the rest overflows West, is refused
    EXPECT_NE(builder.build().error().text.find("South has 0 cards"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
