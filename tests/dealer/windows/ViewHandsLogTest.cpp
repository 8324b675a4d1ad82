// The dealing window logs every board it sends to the machine, marked when the machine is the
// virtual one.
#include <numeric>

#include "dealer/DealLog.h"
#include "dealer/MachineFault.h"
#include "hands/DealFingerprint.h"
#include "tests/dealer/windows/ViewHandsFixture.h"

namespace tarvo::testing {
namespace {

class ViewHandsLogTest : public ViewHandsFixture {
  protected:
    ViewHandsLogTest() {
        configure([](Config& c) {
            c.autoForward = 1;
            c.serialPort = 1;
            c.cardType = "Bar Coded";
        });
    }
    std::vector<DealLogEntry> logged() {
        auto contents = DealLog(folder.path()).read();
        EXPECT_TRUE(contents);
        if (!contents)
            return {};
        EXPECT_TRUE(contents.value().damagedLines.empty());
        EXPECT_FALSE(contents.value().tornLastLine);
        return contents.value().entries;
    }
    void expectBoard(const DealLogEntry& entry, std::int32_t event, int board) {
        EXPECT_EQ(entry.event, event);
        EXPECT_EQ(entry.board, board);
        EXPECT_EQ(entry.fingerprint,
                  canonicalDealFingerprint(*store().hands().fetch(event, board)));
        EXPECT_TRUE(entry.virtualMachine) << "the virtual machine is marked as such";
    }
};

TEST_F(ViewHandsLogTest, ARunOnTheVirtualMachineLogsEachBoardUpToTheOneThatFailed) {
    const std::int32_t event = addEvent("Logged run", 4);
    ViewHands& window = open(event);
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("21@10/2"));  // extra card South, board 2
    window.startVirtualMachine(machine);
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(waitUntilIdle(window));

    std::vector<DealLogEntry> entries = logged();
    ASSERT_EQ(entries.size(), 2u);
    expectBoard(entries[0], event, 1);
    EXPECT_EQ(entries[0].outcome, BoardOutcome::Dealt);
    EXPECT_EQ(entries[0].counters, (std::array<int, 4>{13, 13, 13, 13}));
    expectBoard(entries[1], event, 2);
    EXPECT_EQ(entries[1].outcome, BoardOutcome::Failed);
    EXPECT_EQ(std::accumulate(entries[1].counters.begin(), entries[1].counters.end(), 0), 9)
        << entries[1].toLine();

    // A single deal of the failed board, shown again, appends its own line.
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    entries = logged();
    ASSERT_EQ(entries.size(), 3u);
    expectBoard(entries[2], event, 2);
    EXPECT_EQ(entries[2].outcome, BoardOutcome::Dealt);
}

// A set copied from an earlier event is the club playing the same deals again: the window
// tells the director, and deals nothing until told to.
TEST_F(ViewHandsLogTest, ASetPlayedBeforeGoesToTheMachineOnlyWhenTheDirectorSaysSo) {
    // Monday's set is dealt, which the club's history remembers.
    const std::int32_t earlier = addEvent("Monday", 4);
    ViewHands& monday = open(earlier);
    monday.startVirtualMachine(quickMachine());
    click(monday, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(monday));
    ASSERT_TRUE(boxes.shown().empty());
    ASSERT_EQ(logged().size(), 1u);

    const std::int32_t again = addEvent("Thursday", 4);
    std::vector<Hand> copied = store().hands().ofEvent(earlier);
    for (Hand& hand : copied)
        hand.event = again;
    ASSERT_TRUE(store().hands().removeOfEvent(again).ok());
    ASSERT_TRUE(store().hands().insertAll(copied).ok());

    ViewHands& window = open(again);
    window.startVirtualMachine(quickMachine());
    boxes.answer(2);  // No
    click(window, "BUTTONDEALONE");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Set Played Before");
    EXPECT_NE(boxes.shown()[0].text.find("was played before as board 1 of \"Monday\""),
              std::string::npos)
        << boxes.shown()[0].text;
    EXPECT_FALSE(window.dealing());
    EXPECT_EQ(logged().size(), 1u) << "nothing went to the machine";

    boxes.answer(1);  // Yes
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    ASSERT_EQ(logged().size(), 2u);
    expectBoard(logged()[1], again, 1);

    // Asked once a window: the next board goes without a box.
    const std::size_t boxesBefore = boxes.shown().size();
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(logged().size(), 3u);
    EXPECT_EQ(boxes.shown().size(), boxesBefore);
}

// A set that holds one deal on two boards is never dealt, whatever the director answers.
TEST_F(ViewHandsLogTest, ASetHoldingADealTwiceIsRefused) {
    const std::int32_t event = addEvent("Twice", 3);
    std::vector<Hand> hands = store().hands().ofEvent(event);
    Hand copy = hands[0];
    copy.number = hands[2].number;
    copy.dealer = hands[2].dealer;
    copy.vul = hands[2].vul;
    hands[2] = copy;
    ASSERT_TRUE(store().hands().removeOfEvent(event).ok());
    ASSERT_TRUE(store().hands().insertAll(hands).ok());

    ViewHands& window = open(event);
    window.startVirtualMachine(quickMachine());
    boxes.answer(1);
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().title, "Same Deal Twice");
    EXPECT_FALSE(window.dealing());
    EXPECT_TRUE(logged().empty());
}

}  // namespace
}  // namespace tarvo::testing
