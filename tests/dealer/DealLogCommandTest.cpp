// The deal log as `tarvo deal` writes it and `tarvo log` prints it: on the virtual machine, on a
// `tarvo-machine` process that faults, and with the dealing process killed mid-run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <numeric>
#include <sstream>
#include <thread>

#include "app/commands/CommandLine.h"
#include "data/Store.h"
#include "dealer/DealLog.h"
#include "hands/DealFingerprint.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using tarvo::testing::ChildProcess;

class DealLogCommandTest : public ::testing::Test {
  protected:
    DealLogCommandTest() {
        setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
        EXPECT_EQ(tarvo({"event", "add", "Club night", "--category", "6"}), 0) << err.str();
        EXPECT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0) << err.str();
        EXPECT_EQ(tarvo({"config", "set", "CON:CARDTYPE", "Bar Coded"}), 0) << err.str();
        EXPECT_EQ(tarvo({"prepare", "1"}), 0) << err.str();
    }

    int tarvo(std::vector<std::string> words, const std::string& input = "") {
        words.insert(words.begin(), {"--data", folder.path().string()});
        std::istringstream in(input);
        out.str("");
        err.str("");
        return CommandLine::run(words, in, out, err, -1);
    }
    int tarvoWithin(std::chrono::seconds limit, std::vector<std::string> words) {
        auto done = std::async(std::launch::async, [&] { return tarvo(std::move(words)); });
        if (done.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << "the deal command hangs";
            std::abort();
        }
        return done.get();
    }
    std::vector<std::string> program(std::vector<std::string> words) const {
        words.insert(words.begin(), {TARVO_PROGRAM, "--data", folder.path().string()});
        return words;
    }
    std::unique_ptr<ChildProcess> machine(std::vector<std::string> args) {
        args.insert(args.begin(), TARVO_MACHINE);
        auto process = std::make_unique<ChildProcess>(args);
        EXPECT_TRUE(process->waitForLine("/dev/", 10s));
        device = process->lastLine;
        return process;
    }
    std::vector<Hand> boards() const {
        auto store = Store::open(folder.path());
        return store.value()->hands().ofEvent(1);
    }
    DealLog::Contents logged() const {
        auto contents = DealLog(folder.path()).read();
        EXPECT_TRUE(contents);
        return contents ? contents.value() : DealLog::Contents{};
    }
    std::string fileText() const {
        std::ifstream in(DealLog(folder.path()).path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int cards(const DealLogEntry& entry) {
        return std::accumulate(entry.counters.begin(), entry.counters.end(), 0);
    }

    tarvo::testing::TempFolder folder;
    std::string device;
    std::ostringstream out, err;
};

TEST_F(DealLogCommandTest, VirtualRunLogsEveryBoardAndLogPrintsThemByEvent) {
    EXPECT_EQ(tarvo({"log"}), 0);
    EXPECT_EQ(out.str(), "No boards have been dealt.\n");

    ASSERT_EQ(tarvoWithin(60s, {"deal", "1", "--port", "virtual", "--run", "--pace", "1",
                                "--box-pause", "1"}),
              0)
        << out.str() << err.str();
    const std::vector<Hand> stored = boards();
    ASSERT_GE(stored.size(), 2u);
    DealLog::Contents log = logged();
    EXPECT_TRUE(log.damagedLines.empty());
    EXPECT_FALSE(log.tornLastLine);
    ASSERT_EQ(log.entries.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const DealLogEntry& entry = log.entries[i];
        SCOPED_TRACE(entry.toLine());
        EXPECT_EQ(entry.event, 1);
        EXPECT_EQ(entry.board, stored[i].number);
        EXPECT_EQ(entry.fingerprint, canonicalDealFingerprint(stored[i]));
        EXPECT_EQ(entry.counters, (std::array<int, 4>{13, 13, 13, 13}));
        EXPECT_EQ(entry.outcome, BoardOutcome::Dealt);
        EXPECT_TRUE(entry.virtualMachine);
    }

    // Another event's board, logged as the window logs it.
    Hand other = stored.front();
    other.event = 2;
    ASSERT_TRUE(DealLog(folder.path())
                    .append(DealLogEntry::of({5, false, BoardOutcome::Stopped, {13, 2, 0, 0}},
                                             other, false, std::chrono::system_clock::now())));

    ASSERT_EQ(tarvo({"log"}), 0) << err.str();
    std::string all = out.str();
    ASSERT_EQ(tarvo({"log", "1"}), 0) << err.str();
    std::string first = out.str();
    ASSERT_EQ(tarvo({"log", "2"}), 0) << err.str();
    std::string second = out.str();
    EXPECT_EQ(all, first + second);
    EXPECT_EQ(static_cast<std::size_t>(std::count(first.begin(), first.end(), '\n')),
              stored.size());
    EXPECT_NE(first.find("event 1     board " + std::to_string(stored.front().number)),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("N13 E13 S13 W13  dealt        virtual  " +
                         canonicalDealFingerprint(stored.front())),
              std::string::npos)
        << first;
    // Same deal, same fingerprint, whatever the event and board.
    EXPECT_NE(second.find("event 2     board 5    N13 E0 S2 W0  stopped      machine  " +
                          canonicalDealFingerprint(stored.front())),
              std::string::npos)
        << second;
    EXPECT_EQ(tarvo({"log", "3"}), 0);
    EXPECT_EQ(out.str(), "No boards of event 3 have been dealt.\n");
    EXPECT_NE(tarvo({"log", "x"}), 0);
}

TEST_F(DealLogCommandTest, FaultedAndStoppedBoardsAreLoggedWithTheirCounters) {
    const std::vector<Hand> stored = boards();
    ASSERT_GE(stored.size(), 2u);
    {
        // South gets an extra card at the second board's tenth card: that board fails there.
        auto faulty = machine({"--pace", "1", "--box-pause", "1", "--fault", "21@10/2"});
        EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device, "--run"}), 1) << out.str();
    }
    {
        // The line held from the start; Ctrl+C stops the board.
        auto held = machine({"--pace", "1", "--box-pause", "1", "--fault", "xoff@0"});
        ChildProcess run(program({"deal", "1", "--port", device, "--run"}));
        ASSERT_TRUE(run.waitForLine("Status: OK. Machine responded.", 30s)) << run.output;
        run.signal(SIGINT);
        ASSERT_TRUE(run.wait(15s));
    }
    DealLog::Contents log = logged();
    ASSERT_EQ(log.entries.size(), 3u) << fileText();
    EXPECT_EQ(log.entries[0].board, stored[0].number);
    EXPECT_EQ(log.entries[0].outcome, BoardOutcome::Dealt);
    EXPECT_FALSE(log.entries[0].virtualMachine);

    EXPECT_EQ(log.entries[1].board, stored[1].number);
    EXPECT_EQ(log.entries[1].outcome, BoardOutcome::Failed);
    EXPECT_EQ(log.entries[1].fingerprint, canonicalDealFingerprint(stored[1]));
    EXPECT_EQ(cards(log.entries[1]), 9) << log.entries[1].toLine();
    EXPECT_FALSE(log.entries[1].virtualMachine);

    EXPECT_EQ(log.entries[2].board, stored[0].number);
    EXPECT_EQ(log.entries[2].outcome, BoardOutcome::Stopped);
    EXPECT_EQ(cards(log.entries[2]), 0);

    ASSERT_EQ(tarvo({"log", "1"}), 0);
    EXPECT_NE(out.str().find("  failed       machine  "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  stopped      machine  "), std::string::npos) << out.str();
}

// kill -9 at any moment of a run: the log holds whole lines only, and the next run's lines
// follow them.
TEST_F(DealLogCommandTest, KillingTheDealingProcessLeavesOnlyWholeLines) {
    std::size_t before = 0;
    for (auto delay : {0ms, 7ms, 23ms, 61ms}) {
        SCOPED_TRACE(delay.count());
        ChildProcess run(program(
            {"deal", "1", "--port", "virtual", "--run", "--pace", "0", "--box-pause", "0"}));
        // Said once a board has ended, and so been logged.
        ASSERT_TRUE(run.waitForLine("Status: Insert a new card box", 30s)) << run.output;
        std::this_thread::sleep_for(delay);
        run.signal(SIGKILL);
        auto code = run.wait(10s);
        ASSERT_TRUE(code);
        const std::string text = fileText();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        DealLog::Contents log = logged();
        EXPECT_FALSE(log.tornLastLine);
        EXPECT_TRUE(log.damagedLines.empty()) << text;
        EXPECT_GT(log.entries.size(), before) << "a board dealt before the kill was not logged";
        for (const DealLogEntry& entry : log.entries)
            EXPECT_TRUE(entry.virtualMachine);
        before = log.entries.size();
    }
}

}  // namespace
}  // namespace tarvo::test
