// The deal log's lines and file, and the deal fingerprint it records.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "dealer/DealLog.h"
#include "hands/DealFingerprint.h"
#include "tests/support/RandomHands.h"
#include "tests/support/TempFolder.h"

namespace tarvo::test {
namespace {

using tarvo::testing::randomHand;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DealLogEntry entry(int board, BoardOutcome outcome, bool onVirtual) {
    std::mt19937 random(static_cast<unsigned>(board));
    Hand hand = randomHand(3, board, random);
    BoardEnded ended{board, outcome == BoardOutcome::Dealt, outcome, {13, 12, 13, 9}};
    return DealLogEntry::of(ended, hand, onVirtual, std::chrono::system_clock::now());
}

TEST(DealFingerprintTest, SameHandsInAnySeatsAndAnyBoardGiveTheSameFingerprint) {
    std::mt19937 random(20);
    Hand hand = randomHand(1, 7, random);
    const std::string fingerprint = canonicalDealFingerprint(hand);
    EXPECT_EQ(fingerprint.size(), 26u);
    EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);

    // Every rotation and a swap of two seats, on another board of another event.
    Hand moved = hand;
    for (int turn = 0; turn < 4; ++turn) {
        std::string north = moved.north;
        moved.north = moved.east;
        moved.east = moved.south;
        moved.south = moved.west;
        moved.west = north;
        moved.number = 100 + turn;
        moved.event = 9;
        moved.dealer = "W";
        EXPECT_EQ(canonicalDealFingerprint(moved), fingerprint) << "turn " << turn;
    }
    std::swap(moved.north, moved.south);
    EXPECT_EQ(canonicalDealFingerprint(moved), fingerprint);

    // The cards' order within a hand does not matter either.
    Hand reordered = hand;
    reordered.north = hand.north.substr(2) + hand.north.substr(0, 2);
    EXPECT_EQ(canonicalDealFingerprint(reordered), fingerprint);

    // Two cards changing hands make another deal.
    Hand swapped = hand;
    std::swap(swapped.north[0], swapped.south[0]);
    std::swap(swapped.north[1], swapped.south[1]);
    EXPECT_NE(canonicalDealFingerprint(swapped), fingerprint);
    EXPECT_NE(canonicalDealFingerprint(randomHand(1, 8, random)), fingerprint);
}

TEST(DealLogEntryTest, LinesReadBackAndDamagedLinesAreRefused) {
    for (BoardOutcome outcome : {BoardOutcome::Dealt, BoardOutcome::Failed, BoardOutcome::Stopped,
                                 BoardOutcome::Refused, BoardOutcome::MachineLost}) {
        for (bool onVirtual : {false, true}) {
            DealLogEntry written = entry(25, outcome, onVirtual);
            auto read = DealLogEntry::fromLine(written.toLine());
            ASSERT_TRUE(read) << written.toLine();
            EXPECT_EQ(*read, written);
        }
    }
    const std::string line = entry(25, BoardOutcome::Dealt, true).toLine();
    EXPECT_NE(line.find("\tN13 E9 S12 W13\tdealt\tvirtual"), std::string::npos) << line;
    // Every shorter piece of a line is torn, not a line.
    for (std::size_t length = 0; length < line.size(); ++length)
        EXPECT_FALSE(DealLogEntry::fromLine(line.substr(0, length))) << line.substr(0, length);
    std::string badOutcome = line;
    badOutcome.replace(badOutcome.find("dealt"), 5, "dealx");
    EXPECT_FALSE(DealLogEntry::fromLine(badOutcome));
}

TEST(DealLogTest, AppendedLinesAreWholeAndATornLastLineIsSetAside) {
    tarvo::testing::TempFolder folder;
    DealLog log(folder.path());
    auto empty = log.read();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value().entries.empty());

    DealLogEntry first = entry(25, BoardOutcome::Dealt, true);
    DealLogEntry second = entry(27, BoardOutcome::Failed, false);
    ASSERT_TRUE(log.append(first));
    ASSERT_TRUE(log.append(second));
    EXPECT_EQ(fileText(log.path()), first.toLine() + "\n" + second.toLine() + "\n");

    // A crash in the middle of someone's write, then a line of garbage.
    {
        std::ofstream damage(log.path(), std::ios::app | std::ios::binary);
        damage << "not a line\n" << second.toLine().substr(0, 30);
    }
    auto torn = log.read();
    ASSERT_TRUE(torn);
    EXPECT_EQ(torn.value().entries, (std::vector<DealLogEntry>{first, second}));
    EXPECT_EQ(torn.value().damagedLines, std::vector<int>{3});
    EXPECT_TRUE(torn.value().tornLastLine);

    // The next line does not join the torn one.
    DealLogEntry third = entry(28, BoardOutcome::Stopped, true);
    ASSERT_TRUE(log.append(third));
    auto after = log.read();
    ASSERT_TRUE(after);
    EXPECT_EQ(after.value().entries, (std::vector<DealLogEntry>{first, second, third}));
    EXPECT_EQ(after.value().damagedLines, (std::vector<int>{3, 4}));
    EXPECT_FALSE(after.value().tornLastLine);
}

TEST(DealLogTest, AppendToAFolderThatCannotTakeItFails) {
    tarvo::testing::TempFolder folder;
    DealLog log(folder.path() / "missing");
    Status written = log.append(entry(1, BoardOutcome::Dealt, false));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().text.find("DealLog.txt"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::test
