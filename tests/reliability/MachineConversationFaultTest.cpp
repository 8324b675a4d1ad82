// Every reply byte at every point of the machine conversation, over a pseudo-terminal, through
// the real serial layer and driver: no hang, no crash, the stop command sent after every
// failure (XOFF included), and no board called dealt without 13 cards in each pocket.
// A short pass runs by default; TARVO_RELIABILITY_LONG=1 runs every byte at every point with
// every way of answering the boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <map>
#include <set>

#include "dealer/DealSession.h"
#include "dealer/MachineCodes.h"
#include "dealer/PollDriver.h"
#include "dealer/SerialLayer.h"
#include "dealer/SystemPortDirectory.h"
#include "tests/dealer/SessionHarness.h"
#include "tests/reliability/ScriptedMachine.h"

namespace tarvo::reliability {
namespace {

using namespace std::chrono_literals;

bool longPass() {
    const char* flag = std::getenv("TARVO_RELIABILITY_LONG");
    return flag && *flag && std::string(flag) != "0";
}

// Answers every box the same way; checks the counters of every board said to be dealt.
class CheckingPanel : public OperatorPanel, public PortReports {
  public:
    explicit CheckingPanel(int answer) : answer_(answer) {}

    void statusChanged(const std::string& text) override { lastStatus = text; }
    void summaryChanged(const std::string&) override {}
    void counterChanged(Seat seat, int value) override {
        counters[static_cast<std::size_t>(seat)] = value;
    }
    void boardShown(int) override {}
    void boardEnded(int number, bool dealt) override {
        if (dealt && counters != std::array<int, 4>{13, 13, 13, 13})
            dealtMiscounted.push_back(number);
        (dealt ? dealtBoards : failedBoards).push_back(number);
    }
    int ask(const DialogRequest&) override {
        ++boxes;
        return answer_;
    }
    void errorBox(const std::string&, const std::string&) override {}
    void diagnosticStop(const std::string&) override {}

    std::array<int, 4> counters{};
    std::vector<int> dealtBoards, failedBoards, dealtMiscounted;
    std::string lastStatus;
    int boxes = 0;

  private:
    int answer_;
};

struct CaseResult {
    bool finished = false;
    DealSession::Outcome outcome = DealSession::Outcome::None;
    int boxes = 0;
    std::chrono::milliseconds took{};
};

// One run of two boards against a machine that slips `odd` in at `point`.
CaseResult runCase(ReplyPoint point, std::uint8_t odd, int answer) {
    std::string label = std::string(nameOf(point)) + ", byte " + std::to_string(odd) + ", answer " +
                        std::to_string(answer);
    SCOPED_TRACE(label);
    CaseResult result;
    ScriptedMachine machine(point, odd);
    if (!machine.ready()) {
        ADD_FAILURE() << "no pseudo-terminal";
        return result;
    }
    DealingSettings settings;
    settings.serialPort = 1;
    settings.autoForward = true;
    settings.barCoded = false;
    settings.readyWait = 200ms;
    settings.silenceLimit = 400ms;
    auto boards = test::VectorNavigator::ofBoards(2);
    CheckingPanel panel(answer);
    PortTable table;
    MonitorChannel monitor{"/nonexistent/tarvo-monitor.sock"};
    SystemPortDirectory directory{"/nonexistent/user.ini", "/nonexistent"};
    directory.assign(1, machine.devicePath());
    SerialLayer serial{table, monitor, directory, panel};
    PollDriver driver{serial, panel};
    DealSession session(settings, boards);

    auto started = std::chrono::steady_clock::now();
    auto done = std::async(std::launch::async, [&] {
        driver.run(session, session.DealFromHere(DealerClock::now()));
        driver.apply(session, session.closeWindow());
    });
    if (done.wait_for(30s) != std::future_status::ready) {
        std::cerr << "the conversation hangs: " << label << std::endl;
        std::abort();  // a thread stuck in the driver cannot be taken back
    }
    result.finished = true;
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    result.outcome = session.outcome();
    result.boxes = panel.boxes;

    EXPECT_TRUE(panel.dealtMiscounted.empty()) << "dealt without 13 cards each";
    EXPECT_EQ(table.slot(1).isOpen, 0) << "the port stays open";
    if (result.outcome != DealSession::Outcome::Dealt) {
        EXPECT_FALSE(panel.failedBoards.empty() && result.outcome == DealSession::Outcome::Failed);
        // The last command the machine got is the stop; give it a moment to be read.
        std::vector<std::uint8_t> got;
        for (int i = 0; i < 50; ++i) {
            got = machine.received();
            if (!got.empty() && got.back() == CmdStop)
                break;
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(!got.empty() && got.back() == CmdStop)
            << "no stop after the failure (" << panel.lastStatus << ")";
    } else {
        EXPECT_EQ(panel.dealtBoards, (std::vector<int>{1, 2}));
    }
    return result;
}

struct Figures {
    int cases = 0;
    std::map<DealSession::Outcome, int> outcomes;
    std::chrono::milliseconds total{}, slowest{};
    std::string slowestCase;

    void add(const CaseResult& result, const std::string& label) {
        ++cases;
        ++outcomes[result.outcome];
        total += result.took;
        if (result.took > slowest) {
            slowest = result.took;
            slowestCase = label;
        }
    }
    int count(DealSession::Outcome outcome) const {
        auto it = outcomes.find(outcome);
        return it == outcomes.end() ? 0 : it->second;
    }
    void print(const char* pass) const {
        using O = DealSession::Outcome;
        std::cout << "[reliability] " << pass << " pass: " << cases << " runs; dealt "
                  << count(O::Dealt) << ", failed " << count(O::Failed) << ", stopped "
                  << count(O::Stopped) << ", machine lost " << count(O::MachineLost) << "; "
                  << total.count() << " ms in all, slowest " << slowest.count() << " ms ("
                  << slowestCase << ")" << std::endl;
    }
};

const std::vector<ReplyPoint> kAllPoints{ReplyPoint::FirstReply,   ReplyPoint::BeforeCards,
                                         ReplyPoint::MidBoard,     ReplyPoint::AfterDialog,
                                         ReplyPoint::BeforeFinish, ReplyPoint::BetweenBoards};

TEST(MachineConversationFaultTest, EveryReplyByteAtEveryPoint) {
    const bool full = longPass();
    Figures figures;
    std::vector<ReplyPoint> points =
        full ? kAllPoints
             : std::vector<ReplyPoint>{ReplyPoint::FirstReply, ReplyPoint::MidBoard,
                                       ReplyPoint::BetweenBoards};
    std::set<int> bytes;
    if (full) {
        for (int b = 0; b < 256; ++b)
            bytes.insert(b);
    } else {
        // Every byte the protocol names, its neighbours, and a few it does not.
        for (int b = 0; b <= 46; ++b)
            bytes.insert(b);
        bytes.insert({0x7f, 0x80, 0xfe, 0xff});
    }
    for (ReplyPoint point : points) {
        for (int byte : bytes) {
            // A held line costs a write's whole time limit: the short pass holds it once.
            if (!full && byte == kXoff && point != ReplyPoint::FirstReply)
                continue;
            std::string label = std::string(nameOf(point)) + " " + std::to_string(byte);
            CaseResult first = runCase(point, static_cast<std::uint8_t>(byte), 1);
            figures.add(first, label);
            if (!full || first.boxes == 0)
                continue;
            // A box was put: answer it every other way too.
            for (int answer : {0, 2, 3, kNobodyAnswers})
                figures.add(runCase(point, static_cast<std::uint8_t>(byte), answer),
                            label + " answer " + std::to_string(answer));
        }
    }
    figures.print(full ? "long" : "short");
    EXPECT_GT(figures.cases, 100);
}

TEST(MachineConversationFaultTest, XoffAtEveryPointFailsWithTheStopSent) {
    // The odd byte XOFF holds the program's output until it resumes it for the stop.
    for (ReplyPoint point :
         longPass() ? kAllPoints : std::vector<ReplyPoint>{ReplyPoint::BeforeCards}) {
        CaseResult result = runCase(point, kXoff, 1);
        EXPECT_TRUE(result.finished);
        EXPECT_NE(result.outcome, DealSession::Outcome::Dealt) << nameOf(point);
    }
}

}  // namespace
}  // namespace tarvo::reliability
