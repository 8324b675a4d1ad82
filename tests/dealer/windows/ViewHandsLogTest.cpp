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

}  // namespace
}  // namespace tarvo::testing
