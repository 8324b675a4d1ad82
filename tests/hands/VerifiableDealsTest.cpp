/*
 * Tests dealing derived from a key and the checks that make a set verifiable. KeyedDeals must
 * reproduce fixed deals for a counting key, with and without a public value, and spread cards
 * evenly over the seats. SetKey must read back through hex. DealFingerprint must ignore which
 * seats hold the hands. KeyedHandGenerator must store keys and record when they are replaced.
 * SetVerifier and SealFile must find and name each kind of change. The helpers rotated and
 * exchanged build altered deals through DealBuilder so that the tests can tamper with known
 * boards.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "hands/BoardConditions.h"
#include "hands/DealFingerprint.h"
#include "hands/KeyedDeals.h"
#include "hands/KeyedHandGenerator.h"
#include "hands/PbnFormat.h"
#include "hands/SealFile.h"
#include "hands/SetKey.h"
#include "hands/SetVerifier.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// A fixed key whose bytes count up from 0, so the deals and commitment it gives can be pinned.
SetKey countingKey() {
    SetKey::Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return SetKey(bytes);
}

// The same deal with every hand moved `steps` seats clockwise.
Deal rotated(const Deal& deal, int steps) {
    // Maps each seat to the one `steps` places later in clockwise order; with steps 1, North's
    // cards go to East and West's cards go to North.
    constexpr std::array<Seat, 4> clockwise{Seat::North, Seat::East, Seat::South, Seat::West};
    std::map<Seat, Seat> next;
    for (int i = 0; i < 4; ++i)
        next[clockwise[static_cast<std::size_t>(i)]] = clockwise[static_cast<std::size_t>((i + steps) % 4)];
    DealBuilder builder;
    for (Seat seat : kRecordSeatOrder)
        for (Card card : deal.cards(seat))
            (void)builder.place(next[seat], card);
    // The results of place are ignored, and build().value() relies on the moved cards still making
    // a full deal.
    return builder.build().value();
}

// The deal with two cards of different hands exchanged.
Deal exchanged(const Deal& deal, Card first, Card second) {
    DealBuilder builder;
    for (Seat seat : kRecordSeatOrder)
        for (Card card : deal.cards(seat)) {
            // Swaps the two cards wherever they sit; if both are in the same hand, the deal comes
            // back unchanged.
            const Card placed = card == first ? second : card == second ? first : card;
            (void)builder.place(seat, placed);
        }
    return builder.build().value();
}

TEST(KeyedDeals, ReproduceTheDocumentsTestVectors) {
    KeyedDeals plain(countingKey());
    EXPECT_EQ(PbnFormat::dealText(plain.board(1)),
              "N:J8.KJ75.J987.KQT AQ4.T2.Q6432.976 7.AQ86.AT5.J8543 KT96532.943.K.A2");
    EXPECT_EQ(PbnFormat::dealText(plain.board(2)),
              "N:843.AK5.A862.QT8 KQJ65.T84.KJ9.A7 AT9.Q732.75.9532 72.J96.QT43.KJ64");
    EXPECT_EQ(PbnFormat::dealText(plain.board(3)),
              "N:7.A953.KT832.K74 JT982.K2.75.JT63 3.QJT4.Q94.AQ852 AKQ654.876.AJ6.9");
    // The same key mixed with a public value must give different, equally fixed deals.
    KeyedDeals mixed(countingKey(), "Draw of 07/12/2026: 4 17 23 31 38 45");
    EXPECT_EQ(PbnFormat::dealText(mixed.board(1)),
              "N:T86432.T5.AQ9.Q3 KQ97.AK32.82.AK2 AJ5.94.JT64.J754 .QJ876.K753.T986");
    EXPECT_EQ(PbnFormat::dealText(mixed.board(3)),
              "N:AJ83.AJ542.3.Q75 KT96.K83.AKT.AT8 4.T76.98765.K632 Q752.Q9.QJ42.J94");
    // The commitment to the counting key is pinned as a fixed hex string.
    EXPECT_EQ(countingKey().commitment(),
              "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
    // A board is a function of key and number alone, whatever was derived before.
    EXPECT_EQ(PbnFormat::dealText(KeyedDeals(countingKey()).board(3)),
              PbnFormat::dealText(plain.board(3)));
}

TEST(KeyedDeals, KeysReadBackAndFreshKeysDiffer) {
    const SetKey key = SetKey::random();
    EXPECT_EQ(SetKey::fromHex(key.hex()), key);
    EXPECT_NE(SetKey::random(), key);
    // Hex must read back in either case, and one digit too few or a non-hex letter must be
    // refused.
    std::string upper = countingKey().hex();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SetKey::fromHex(upper), countingKey());
    EXPECT_FALSE(SetKey::fromHex(upper.substr(1)));
    EXPECT_FALSE(SetKey::fromHex("g" + upper.substr(1)));
}

// Every card's seat over many key-derived boards is even: the chi-square over 52 cards and 4
// seats (156 degrees of freedom) stays far below 260.
TEST(KeyedDeals, CardsAreEvenlySpreadOverTheSeats) {
    constexpr int kBoards = 4000;
    // Indexed by card number 1–52, so index 0 is unused. The seat is the shuffle position divided
    // by 13.
    std::array<std::array<int, 4>, 53> counts{};
    KeyedDeals deals(SetKey::random());
    for (int board = 1; board <= kBoards; ++board) {
        const auto& cards = deals.shuffle(board);
        for (std::size_t at = 0; at < cards.size(); ++at)
            ++counts[cards[at]][at / 13];
    }
    double chiSquare = 0;
    for (int card = 1; card <= 52; ++card)
        for (int seat = 0; seat < 4; ++seat) {
            // Each card-seat cell expects 4000 / 4 = 1000, so a count of 1040 adds 40² / 1000 =
            // 1.6 to the sum.
            const double difference =
                counts[static_cast<std::size_t>(card)][static_cast<std::size_t>(seat)] - kBoards / 4.0;
            chiSquare += difference * difference / (kBoards / 4.0);
        }
    EXPECT_LT(chiSquare, 260.0);
    EXPECT_GT(chiSquare, 80.0);  // too even would be no shuffle either
}

TEST(DealFingerprint, SameHandsInAnySeatsAreTheSameDeal) {
    KeyedDeals deals(countingKey());
    const Deal deal = deals.board(7);
    const std::string print = DealFingerprint::of(deal);
    // The fingerprint is 26 characters and stays the same for all three rotations of the hands.
    EXPECT_EQ(print.size(), 26u);
    for (int steps = 1; steps < 4; ++steps)
        EXPECT_EQ(DealFingerprint::of(rotated(deal, steps)), print);
    const Deal suits = testing::suitPerSeatDeal();
    // The deal from suitPerSeatDeal is pinned to a fixed fingerprint.
    EXPECT_EQ(DealFingerprint::of(suits), std::string(6, '0') + "15" + std::string(5, '5') +
                                              "a" + std::string(5, 'a') + "bf" +
                                              std::string(5, 'f'));
    const Card twoOfClubs = *Card::fromNumber(1);
    const Card aceOfSpades = *Card::fromNumber(52);
    // Swapping card 1 with card 52 moves cards between hands, so the fingerprint must change.
    // Another board must differ too.
    EXPECT_NE(DealFingerprint::of(exchanged(suits, twoOfClubs, aceOfSpades)),
              DealFingerprint::of(suits));
    EXPECT_NE(DealFingerprint::of(deals.board(8)), print);
}

class KeyedGenerationTest : public testing::StoreFixture {};

TEST_F(KeyedGenerationTest, StoresTheKeyAndRecordsItsReplacement) {
    const auto event = addEvent("Keyed", 16);
    KeyedHandGenerator generator(*store, 80000);
    ASSERT_TRUE(generator.GenerateHands(event, countingKey()).ok());
    const auto first = store->setKeys().current(event);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->key, countingKey().hex());
    // made records the number the generator was built with, here 80000.
    EXPECT_EQ(first->made, 80000);
    KeyedDeals deals(countingKey());
    // Every stored hand must equal the deal KeyedDeals gives for its number, set on a record with
    // the same board set up.
    for (const Hand& hand : store->hands().ofEvent(event)) {
        Hand expected;
        expected.event = event;
        setBoard(expected, hand.number);
        deals.board(hand.number).writeTo(expected);
        EXPECT_EQ(hand, expected) << "board " << hand.number;
    }
    const auto set = store->dealHistory().latestOf(event);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->origin, "generated");
    EXPECT_EQ(store->dealHistory().boardsOf(set->id).size(), 16u);

    // The event is dealt afresh: a new key, the old one dated as replaced.
    EXPECT_FALSE(generator.GenerateHands(event).ok());  // it has deals
    ASSERT_TRUE(store->hands().removeOfEvent(event).ok());
    ASSERT_TRUE(KeyedHandGenerator(*store, 80003).GenerateHands(event).ok());
    const auto history = store->setKeys().history(event);
    ASSERT_EQ(history.size(), 2u);
    // The old key's replaced value is the new generator's number, 80003. The current key has 0 and
    // is the newest entry.
    EXPECT_EQ(history[0].replaced, 80003);
    EXPECT_EQ(history[1].replaced, 0);
    EXPECT_NE(history[1].key, history[0].key);
    EXPECT_EQ(store->setKeys().current(event)->key, history[1].key);
}

TEST_F(KeyedGenerationTest, APublicValueDealsTheBoardsAgainFromTheSameKey) {
    const auto event = addEvent("Mixed", 3);
    ASSERT_TRUE(KeyedHandGenerator(*store, 80000).GenerateHands(event, countingKey()).ok());
    const std::string publicValue = "Draw of 07/12/2026: 4 17 23 31 38 45";
    // Mixing in a public value keeps the same key entry, only adding the value, and redeals board
    // 1 to the mixed deal pinned above.
    ASSERT_TRUE(KeyedHandGenerator(*store, 80001).MixInPublicValue(event, publicValue).ok());
    EXPECT_EQ(store->setKeys().history(event).size(), 1u);
    EXPECT_EQ(store->setKeys().current(event)->publicValue, publicValue);
    const auto board = store->hands().fetch(event, 1);
    ASSERT_TRUE(board);
    EXPECT_EQ(PbnFormat::dealText(Deal::fromHand(*board).value()),
              "N:T86432.T5.AQ9.Q3 KQ97.AK32.82.AK2 AJ5.94.JT64.J754 .QJ876.K753.T986");

    const auto other = addEvent("Imported", 3);
    // The second event has no stored key, so mixing in a public value must fail.
    EXPECT_FALSE(KeyedHandGenerator(*store, 80001).MixInPublicValue(other, "x").ok());
}

// A seal of the counting key over boards 1-3, and the boards the key makes.
struct SealedSet {
    SealFile seal;
    std::vector<PbnBoard> boards;
    SealedSet() {
        seal.eventName = "Vectors";
        seal.firstBoard = 1;
        seal.lastBoard = 3;
        seal.algorithm = std::string(KeyedDeals::kAlgorithm);
        seal.commitment = countingKey().commitment();
        seal.sealed = "07/12/2026";
        KeyedDeals deals(countingKey());
        for (int board = 1; board <= 3; ++board)
            boards.push_back(PbnBoard{board, deals.board(board)});
    }
};

TEST(SetVerifier, FindsAndNamesEveryTampering) {
    SealedSet set;
    EXPECT_TRUE(verifySet(set.seal, countingKey(), std::nullopt, set.boards).verified());

    // One card moved: the board is named with the cards.
    auto moved = set.boards;
    const Deal& two = moved[1].deal;
    // Exchanges the first cards of North and East on board 2. The commitment still matches, so the
    // one problem names board 2 and the cards.
    moved[1].deal = exchanged(two, two.cards(Seat::North).front(), two.cards(Seat::East).front());
    auto check = verifySet(set.seal, countingKey(), std::nullopt, moved);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_TRUE(check.commitmentMatches);
    EXPECT_NE(check.problems[0].find("Board 2 differs"), std::string::npos) << check.problems[0];
    EXPECT_NE(check.problems[0].find("North's by the key"), std::string::npos);

    // The same hands in other seats.
    auto turned = set.boards;
    turned[2].deal = rotated(turned[2].deal, 1);
    check = verifySet(set.seal, countingKey(), std::nullopt, turned);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("Board 3 differs"), std::string::npos);
    EXPECT_NE(check.problems[0].find("other seats"), std::string::npos);

    // A wrong key stops at the commitment.
    auto wrongBytes = countingKey().bytes();
    // Flipping the low bit of the last key byte breaks the commitment. Checking stops there with a
    // single problem, so no board is reported.
    wrongBytes[31] ^= 1;
    check = verifySet(set.seal, SetKey(wrongBytes), std::nullopt, set.boards);
    EXPECT_FALSE(check.commitmentMatches);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("does not match the seal's commitment"), std::string::npos);

    // A wrong public value: the seal has none, so every board differs.
    check = verifySet(set.seal, countingKey(), std::string("Draw 5"), set.boards);
    EXPECT_EQ(check.problems.size(), 3u);
    // One that differs from the seal's is named as such too.
    SealFile mixedSeal = set.seal;
    mixedSeal.publicValue = "Draw 6";
    check = verifySet(mixedSeal, countingKey(), std::string("Draw 5"), set.boards);
    ASSERT_FALSE(check.problems.empty());
    EXPECT_NE(check.problems[0].find("is not the seal's \"Draw 6\""), std::string::npos);

    // A changed board range, either way.
    SealFile wider = set.seal;
    wider.lastBoard = 4;
    // Widening the range to 1–4 gives one problem that names the missing board 4. Narrowing it to
    // 2–3 gives two problems, the second naming board 1 as outside the range.
    check = verifySet(wider, countingKey(), std::nullopt, set.boards);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("holds boards 1-3 (3 boards); the seal names boards 1-4. "
                                     "Missing: 4."),
              std::string::npos)
        << check.problems[0];
    SealFile narrower = set.seal;
    narrower.firstBoard = 2;
    check = verifySet(narrower, countingKey(), std::nullopt, set.boards);
    ASSERT_EQ(check.problems.size(), 2u);
    EXPECT_NE(check.problems[1].find("Board 1 is outside the sealed range"), std::string::npos);
}

TEST(SealFile, ReadsBackWhatItWritesAndNamesBadLines) {
    SealedSet set;
    set.seal.publicValue = "Draw: 1 2 3";
    set.seal.key = countingKey().hex();
    set.seal.revealed = "08/12/2026";
    // A seal with key, public value and reveal set must parse back from its own text() with the
    // same fields.
    const auto read = SealFile::parse(set.seal.text());
    ASSERT_TRUE(read.ok()) << read.error().text;
    EXPECT_EQ(read.value().eventName, "Vectors");
    EXPECT_EQ(read.value().lastBoard, 3);
    EXPECT_EQ(read.value().publicValue, "Draw: 1 2 3");
    EXPECT_EQ(read.value().key, countingKey().hex());
    EXPECT_EQ(read.value().commitment, set.seal.commitment);

    std::string text = set.seal.text();
    text.replace(text.find("Boards: 1-3"), 11, "Boards: 3-1");
    EXPECT_NE(SealFile::parse(text).error().text.find("(line 4)"), std::string::npos);
    EXPECT_FALSE(SealFile::parse("Boards: 1-3\nAlgorithm: x\n").ok());
    // '/', ':' and '?' each become '_', blanks stay, and ".seal.txt" is appended.
    EXPECT_EQ(SealFile::fileName("A/B: night?"), "A_B_ night_.seal.txt");
}

}  // namespace
}  // namespace tarvo
