#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "dealer/DealSession.h"
#include "dealer/MachineTest.h"
#include "dealer/PollDriver.h"
#include "dealer/PortCheck.h"
#include "dealer/SerialLayer.h"
#include "dealer/SystemPortDirectory.h"
#include "dealer/VirtualMachineHost.h"
#include "tests/dealer/RecordingPanel.h"
#include "tests/dealer/SessionHarness.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;

std::vector<FileBoard> boardsOf(int count) {
    std::vector<FileBoard> boards;
    for (int n = 1; n <= count; ++n)
        boards.push_back({n, PocketTable::fromHand(makeHand(n), false)});
    return boards;
}

// The dealing conversation over the real serial layer, against a virtual machine on a
// pseudo-terminal served by a thread of its own.
class MachineLineTest : public ::testing::Test {
  protected:
    void startMachine(std::vector<std::string> faults, int boards = 6) {
        VirtualMachineOptions options;
        options.pace = 1ms;
        options.boxPause = 2ms;
        options.seed = 7;
        options.expected = boardsOf(boards);
        for (const auto& fault : faults)
            options.faults.push_back(*MachineFault::parse(fault));
        host = std::make_unique<VirtualMachineHost>(options);
        directory.assign(1, host->devicePath());
        machineThread = std::thread([this] {
            host->run([this](const std::string& line) {
                std::lock_guard lock(logMutex);
                machineLog.push_back(line);
            });
        });
    }
    void TearDown() override {
        if (host)
            host->stop();
        if (machineThread.joinable())
            machineThread.join();
    }
    // Runs the conversation on another thread so that a hang fails the test instead.
    void drive(MachineConversation& conversation, DealerEffects first) {
        auto done = std::async(std::launch::async, [&] { driver.run(conversation, first); });
        ASSERT_EQ(done.wait_for(20s), std::future_status::ready) << "the driver hangs";
    }
    bool machineLogHas(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (const auto& line : machineLog)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    DealingSettings settings = [] {
        DealingSettings s;
        s.serialPort = 1;
        s.autoForward = true;
        s.readyWait = 500ms;
        return s;
    }();
    VectorNavigator boards = VectorNavigator::ofBoards(6);
    RecordingPanel panel;
    PortTable table;
    MonitorChannel monitor{"/nonexistent/tarvo-monitor.sock"};
    SystemPortDirectory directory{"/nonexistent/user.ini", "/nonexistent"};
    SerialLayer serial{table, monitor, directory, panel};
    PollDriver driver{serial, panel};
    std::unique_ptr<VirtualMachineHost> host;
    std::thread machineThread;
    std::mutex logMutex;
    std::vector<std::string> machineLog;
};

TEST_F(MachineLineTest, RunWithFaultsDeliversEveryBoardAsStored) {
    startMachine({"33@5x4/2", "34@3x4/3", "24@13/4", "31@10/5", "12@20/6"});
    panel.answers = {1, 1, 1};  // Retry the 33s and the 34s, reposition the box
    DealSession session(settings, boards);
    drive(session, session.DealFromHere(DealerClock::now()));
    EXPECT_EQ(panel.statuses.back(), "Whole set has been dealt. Well done!");
    EXPECT_EQ(session.outcome(), DealSession::Outcome::Dealt);
    EXPECT_EQ(panel.dealtBoards, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(panel.shown.back(), 6);
    EXPECT_EQ(host->machine().mismatches(), 0);
    EXPECT_EQ(host->machine().boardsFinished(), 6);
    EXPECT_EQ(table.slot(1).isOpen, 0) << "the run closes the port";
    ASSERT_EQ(panel.dialogs.size(), 3u);
    EXPECT_EQ(panel.dialogs[0].text, "Card Did Not Go");
    EXPECT_EQ(panel.dialogs[1].text, "Card Read Error");
    EXPECT_EQ(panel.dialogs[2].title, "No Card Box");
    EXPECT_TRUE(machineLogHas("deal 6 is board 6 as stored"));
}

TEST_F(MachineLineTest, BoardFinishedWithWrongCountsFailsAndEndsTheRun) {
    struct Case {
        std::string fault;
        std::deque<int> answers;
        std::string summary;
    };
    for (const Case& c :
         {Case{"34@3x4/2", {3, 1}, "  Warning! Last Board:Unknown card send to North"},
          Case{"extra@7/2", {}, ""}}) {
        SCOPED_TRACE(c.fault);
        TearDown();
        host.reset();
        panel = RecordingPanel{};
        boards.first();
        startMachine({c.fault});
        panel.answers = c.answers;
        DealSession session(settings, boards);
        drive(session, session.DealFromHere(DealerClock::now()));
        EXPECT_EQ(session.outcome(), DealSession::Outcome::Failed);
        EXPECT_EQ(panel.dealtBoards, std::vector<int>{1});
        EXPECT_EQ(panel.failedBoards, std::vector<int>{2});
        EXPECT_EQ(panel.shown.back(), 2) << "the failed board stays shown";
        // One pocket got 14: the summary warns (which warning depends on the pocket).
        ASSERT_FALSE(panel.summaries.empty());
        if (!c.summary.empty()) {
            EXPECT_EQ(panel.summaries.back(), c.summary);
        } else {
            EXPECT_NE(panel.summaries.back().find("Warning"), std::string::npos);
        }
        EXPECT_TRUE(std::none_of(panel.statuses.begin(), panel.statuses.end(),
                                 [](const std::string& status) {
                                     return status == "Hand #   2 was successfully dealt" ||
                                            status == "Whole set has been dealt. Well done!";
                                 }));
        EXPECT_NE(panel.statuses.back().find("was not dealt as stored"), std::string::npos)
            << panel.statuses.back();
        EXPECT_EQ(host->machine().boardsFinished(), 2);
        EXPECT_EQ(table.slot(1).isOpen, 0);
    }
}

TEST_F(MachineLineTest, MachineThatVanishesMidBoardFailsTheBoard) {
    startMachine({"exit@10/2"});
    DealSession session(settings, boards);
    drive(session, session.DealFromHere(DealerClock::now()));
    EXPECT_EQ(panel.dealtBoards, std::vector<int>{1});
    EXPECT_EQ(panel.failedBoards, std::vector<int>{2});
    EXPECT_EQ(panel.statuses.back(),
              "Lost contact with the dealing machine. Check that it is on and connected.");
    EXPECT_EQ(boards.current().number, 2);
    EXPECT_EQ(table.slot(1).isOpen, 0);
}

TEST_F(MachineLineTest, SilentMachineIsGivenUpAfterTheLimit) {
    startMachine({"silence@20"});
    settings.silenceLimit = 150ms;
    DealSession session(settings, boards);
    drive(session, session.DealOneOnly(DealerClock::now()));
    EXPECT_EQ(panel.statuses.back(),
              "Machine has stopped responding. Check that it is on and connected.");
    for (int i = 0; i < 100 && !machineLogHas("stopped at card 20"); ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(machineLogHas("stopped at card 20")) << "CmdStop reached the machine";
    EXPECT_EQ(table.slot(1).isOpen, 1) << "a single deal keeps the port";
}

TEST_F(MachineLineTest, NoReadyReplyTimesOut) {
    startMachine({"silence@0"});
    DealSession session(settings, boards);
    auto started = DealerClock::now();
    drive(session, session.DealOneOnly(started));
    EXPECT_GE(DealerClock::now() - started, 500ms);
    EXPECT_EQ(panel.statuses.back(),
              "Machine is not responding. Check that it is on and connected.");
}

TEST_F(MachineLineTest, InterruptStopsTheBoardAtYourRequest) {
    startMachine({});
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    PollDriver interruptible(serial, panel, pipeFds[0]);
    DealSession session(settings, boards);
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
    interruptible.run(session, session.DealOneOnly(DealerClock::now()));
    EXPECT_EQ(panel.statuses.back(), "Dealing Stopped at Your Request");
    EXPECT_EQ(panel.failedBoards, std::vector<int>{1});
    close(pipeFds[0]);
    close(pipeFds[1]);
}

TEST_F(MachineLineTest, MachineTestAndPortCheckTellTheOperator) {
    startMachine({});
    MachineTest test(1);
    drive(test, test.begin(DealerClock::now()));
    ASSERT_EQ(panel.dialogs.size(), 1u);
    EXPECT_EQ(panel.dialogs[0].title, "Looking Good");
    EXPECT_EQ(panel.dialogs[0].text,
              "The four suits (for bar coded cards)| should now be separated");
    EXPECT_EQ(table.slot(1).isOpen, 0);

    PortCheck check(1);
    drive(check, check.begin(DealerClock::now()));
    EXPECT_EQ(panel.dialogs.back().title, "Serial Port");
    EXPECT_EQ(panel.dialogs.back().text, "That seems OK|Press SAVE and |Select TEST to confirm");
    EXPECT_EQ(table.slot(1).isOpen, 0);

    PortCheck missing(2);
    drive(missing, missing.begin(DealerClock::now()));
    EXPECT_EQ(panel.dialogs.back().title, "Port Error");
    EXPECT_EQ(panel.dialogs.back().text, "Unable to Initialise Communication Port");
    EXPECT_EQ(panel.boxes.back(), "Error: Error Bad Port Id Opening port Com2:19200,n,8,1");

    MachineTest invalid(2);
    drive(invalid, invalid.begin(DealerClock::now()));
    EXPECT_EQ(panel.dialogs.back().title, "Error");
    EXPECT_EQ(panel.dialogs.back().text, "This doesn't seem to be a valid port");
}

TEST_F(MachineLineTest, MachineTestWithNoAnswerSaysCheckTheMachine) {
    startMachine({"silence@0"});
    MachineTest test(1, 50ms);
    drive(test, test.begin(DealerClock::now()));
    ASSERT_EQ(panel.dialogs.size(), 1u);
    EXPECT_EQ(panel.dialogs[0].title, "Error");
    EXPECT_EQ(panel.dialogs[0].text, "Check the machine|and connections.");
    EXPECT_EQ(table.slot(1).isOpen, 0);
}

}  // namespace
}  // namespace tarvo::test
