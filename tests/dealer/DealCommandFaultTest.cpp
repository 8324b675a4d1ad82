// `tarvo deal` under faults, run as the operator runs it: its own process, output into a pipe,
// Ctrl+C and Esc from outside, the machine a `tarvo-machine` process that misbehaves on request.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/commands/CommandLine.h"
#include "data/Store.h"
#include "dealer/DealFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using tarvo::testing::ChildProcess;

// Drives whole `deal` runs against a `tarvo-machine` child that is told to fault, and checks exit
// codes, status lines and what reached the machine. Fixed-port tests first call machine(), which
// starts the child and records the device path it prints. Then the deal command either runs
// in-process through tarvo()/tarvoWithin(), which capture its output in out and err, or as a
// separate child built by program(), which can be signalled or typed into. The constructor points
// the configuration at the temporary folder and creates and prepares event 1 before any test body
// runs. printed() and count() read only the output of the most recent in-process command.
class DealCommandFaultTest : public ::testing::Test {
  protected:
    DealCommandFaultTest() {
        // Keeps the settings files under the temporary folder, so the MerixD.ini written by a test
        // is the one the command reads.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        // EXPECT rather than ASSERT: a failed setup step is recorded but the constructor goes on,
        // and the failure shows up alongside whatever the test then reports.
        EXPECT_EQ(tarvo({"event", "add", "Club night", "--category", "6"}), 0) << err.str();
        EXPECT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0) << err.str();
        EXPECT_EQ(tarvo({"prepare", "1"}), 0) << err.str();
    }

    int tarvo(std::vector<std::string> words, const std::string& input = "", int inFd = -1) {
        // Every in-process command gets the temporary store through --data, so tests never touch
        // the operator's data.
        words.insert(words.begin(), {"--data", folder.path().string()});
        std::istringstream in(input);
        // The streams are cleared on each call, so printed() and count() see only the latest
        // command's output.
        out.str("");
        err.str("");
        // inFd stays -1 unless a test hands over a descriptor for the command to read answers
        // from.
        return CommandLine::run(words, in, out, err, inFd);
    }
    // Runs the command on another thread so that a hang fails the test instead.
    int tarvoWithin(std::chrono::seconds limit, std::vector<std::string> words,
                    const std::string& input = "", int inFd = -1) {
        // The lambda captures by reference; this is sound only because done.get() below waits for
        // it before the frame ends.
        auto done =
            std::async(std::launch::async, [&] { return tarvo(std::move(words), input, inFd); });
        if (done.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << "the deal command hangs";
            // Aborts instead of returning, because the future's destructor would block on the hung
            // task and stall the test forever.
            std::abort();
        }
        return done.get();
    }
    std::vector<std::string> program(std::vector<std::string> words) const {
        // Produces the argv for running the program as its own process on the same store the
        // fixture prepared.
        words.insert(words.begin(), {TARVO_PROGRAM, "--data", folder.path().string()});
        return words;
    }
    // A virtual machine process; its device path is its first line.
    std::unique_ptr<ChildProcess> machine(std::vector<std::string> args) {
        args.insert(args.begin(), TARVO_MACHINE);
        auto process = std::make_unique<ChildProcess>(args);
        // Waits up to ten seconds for the first line containing "/dev/"; that line is kept as the
        // port for later deal commands.
        EXPECT_TRUE(process->waitForLine("/dev/", 10s));
        device = process->lastLine;
        return process;
    }
    bool printed(const std::string& line) const {
        // Requires the text to end a line, but not to start one, so a longer line ending with it
        // also matches.
        return out.str().find(line + "\n") != std::string::npos;
    }
    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        // Searching again from at + 1 counts overlapping matches: "aa" is found twice in "aaa".
        for (auto at = out.str().find(text); at != std::string::npos;
             at = out.str().find(text, at + 1))
            ++n;
        return n;
    }

    tarvo::testing::TempFolder folder;
    // Empty until machine() runs; each new machine replaces it.
    std::string device;
    std::ostringstream out, err;
};

// The long box pause holds the run at the box prompt after board 1, so the Ctrl+C lands between
// boards.
TEST_F(DealCommandFaultTest, CtrlCBetweenBoardsStopsTheRunWithAFailureAndStatusComesAtOnce) {
    ChildProcess run(program(
        {"deal", "1", "--port", "virtual", "--run", "--pace", "1", "--box-pause", "60000"}));
    // Thirty seconds on the status line also checks that output written into a pipe is flushed as
    // it is produced.
    ASSERT_TRUE(run.waitForLine("Status: Insert a new card box OR press foot pedal.", 30s))
        << "status lines must reach a pipe as they happen\n"
        << run.output;
    // Confirms the signal reaches a live run rather than one that has already exited.
    EXPECT_TRUE(run.running());
    run.signal(SIGINT);
    auto code = run.wait(15s);
    ASSERT_TRUE(code) << "Ctrl+C did not end the run";
    EXPECT_EQ(*code, 1) << run.output;
    EXPECT_TRUE(run.saw("Status: Dealing halted at your request\n")) << run.output;
    // Besides the status line, the failure must also be explained on standard error.
    EXPECT_NE(run.errors.find("Dealing was stopped before the end."), std::string::npos);
}

TEST_F(DealCommandFaultTest, EscBetweenBoardsStopsTheRunWithAFailure) {
    ChildProcess run(program(
        {"deal", "1", "--port", "virtual", "--run", "--pace", "1", "--box-pause", "60000"}));
    ASSERT_TRUE(run.waitForLine("Status: Insert a new card box OR press foot pedal.", 30s))
        << run.output;
    // Types the Esc byte followed by a newline on the child's standard input.
    run.type("\x1b\n");
    auto code = run.wait(15s);
    ASSERT_TRUE(code) << "Esc did not end the run";
    EXPECT_EQ(*code, 1);
    EXPECT_TRUE(run.saw("Status: Dealing halted at your request\n")) << run.output;
}

TEST_F(DealCommandFaultTest, StrayXoffFailsTheBoardSoonAndTheStopStillGetsThrough) {
    auto held = machine({"--pace", "1", "--box-pause", "1", "--fault", "xoff@0"});
    // The run is timed, because a held line must fail the board quickly rather than once per
    // pocket code.
    auto started = std::chrono::steady_clock::now();
    int code = tarvoWithin(60s, {"deal", "1", "--port", device, "--run"});
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(
        printed("Status: The dealing machine does not take commands: the line is held "
                "(XOFF) or the cable is loose. Check the machine. You'll have to redeal "
                "this hand"))
        << out.str();
    EXPECT_LT(took, 30s) << "each of the 52 pocket codes waited out its own time limit";
    // Even with the line held, the stop command must reach the machine.
    EXPECT_TRUE(held->waitForLine("board 1 stopped", 5s)) << "the stop command never arrived";
}

TEST_F(DealCommandFaultTest, CtrlCWorksWhileTheLineIsHeld) {
    auto held = machine({"--pace", "1", "--box-pause", "1", "--fault", "xoff@0"});
    ChildProcess run(program({"deal", "1", "--port", device, "--run"}));
    // Waits until the machine has answered, so the Ctrl+C arrives while the board is under way on
    // the held line.
    ASSERT_TRUE(run.waitForLine("Status: OK. Machine responded.", 30s)) << run.output;
    run.signal(SIGINT);
    auto code = run.wait(15s);
    ASSERT_TRUE(code) << "Ctrl+C is ignored while the line is held";
    EXPECT_EQ(*code, 1);
    // Mid-board the status reads "Dealing Stopped at Your Request", unlike "halted" between
    // boards.
    EXPECT_TRUE(run.saw("Status: Dealing Stopped at Your Request\n")) << run.output;
    EXPECT_TRUE(held->waitForLine("board 1 stopped", 5s)) << "the stop command never arrived";
}

// A logout (SIGHUP) or SIGTERM mid-board stops the machine as Ctrl+C does, instead of killing
// the program: the board is not finished and the run fails.
TEST_F(DealCommandFaultTest, TerminationSignalsMidBoardStopTheMachineFirst) {
    // Each signal gets its own machine and its own run, since the first run stops its machine.
    for (int number : {SIGTERM, SIGHUP}) {
        // Puts the signal number into any failure message from this iteration.
        SCOPED_TRACE(number);
        // The larger --pace, compared with other tests, gives the signal time to arrive while the
        // board is still being dealt.
        auto slow = machine({"--pace", "40", "--box-pause", "1"});
        ChildProcess run(program({"deal", "1", "--port", device, "--run"}));
        ASSERT_TRUE(run.waitForLine("Status: OK. Machine responded.", 30s)) << run.output;
        run.signal(number);
        auto code = run.wait(15s);
        ASSERT_TRUE(code) << "the signal did not end the run";
        EXPECT_EQ(*code, 1) << run.output;
        EXPECT_TRUE(slow->waitForLine("board 1 stopped", 5s)) << "the stop command never arrived";
        // A stopped board must never be reported as dealt.
        EXPECT_FALSE(run.saw("was successfully dealt")) << run.output;
    }
}

TEST_F(DealCommandFaultTest, CtrlCAtAnOperatorPromptStopsTheBoard) {
    auto faulty = machine({"--pace", "1", "--box-pause", "1", "--fault", "33@5x4"});
    // Without --run the command stops at operator prompts, and the requested fault raises one.
    ChildProcess run(program({"deal", "1", "--port", device}));
    ASSERT_TRUE(run.waitForLine("  2. Cancel", 30s)) << run.output;
    // Lets the child reach its read of the answer, so the signal interrupts the wait rather than
    // the printing.
    std::this_thread::sleep_for(100ms);  // into the prompt's wait
    run.signal(SIGINT);
    auto code = run.wait(15s);
    ASSERT_TRUE(code) << "Ctrl+C is ignored at the prompt";
    EXPECT_EQ(*code, 1);
    EXPECT_TRUE(run.saw("Status: Dealing Stopped at Your Request\n")) << run.output;
    EXPECT_TRUE(faulty->waitForLine("board 1 stopped", 5s));
}

TEST_F(DealCommandFaultTest, InputAtItsEndTakesTheDefaultOnceThenTheBoardFails) {
    auto faulty = machine({"--pace", "1", "--box-pause", "1", "--fault", "33@5x99"});
    const std::string nobody =
        "Status: Nobody answered \"Recoverable Error\". You'll have to redeal this hand";
    // From a stream, and from a descriptor at its end.
    EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device}), 1);
    // Two prompts: at end of input the default is taken once, the fault comes back, and the second
    // prompt goes unanswered.
    EXPECT_EQ(count("== Recoverable Error =="), 2u) << out.str();
    EXPECT_TRUE(printed(nobody)) << out.str();
    EXPECT_TRUE(faulty->waitForLine("board 1 stopped", 5s));

    // A fresh machine is needed because the first board stopped the old one.
    faulty = machine({"--pace", "1", "--box-pause", "1", "--fault", "33@5x99"});
    // /dev/null gives a descriptor that is already at its end; O_CLOEXEC keeps it out of any child
    // processes.
    int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device}, "", nothing), 1);
    close(nothing);
    EXPECT_EQ(count("== Recoverable Error =="), 2u) << out.str();
    EXPECT_TRUE(printed(nobody)) << out.str();
}

TEST_F(DealCommandFaultTest, MachineLostBetweenBoardsEndsTheRunWithAFailure) {
    // The long box pause keeps the machine idle between boards, so the kill lands there.
    auto doomed = machine({"--pace", "1", "--box-pause", "60000"});
    auto killer = std::async(std::launch::async, [&] {
        // The kill goes ahead even if the line never arrives; the returned flag tells whether it
        // really came between boards.
        bool between = doomed->waitForLine("board 1 finished", 30s);
        std::this_thread::sleep_for(200ms);
        doomed->signal(SIGKILL);
        return between;
    });
    int code = tarvoWithin(60s, {"deal", "1", "--port", device, "--run"});
    // Gets the flag, which proves the kill came after board 1 finished.
    EXPECT_TRUE(killer.get());
    EXPECT_EQ(code, 1) << out.str();
    // Board 1 counts as dealt; only the lost contact afterwards fails the run.
    EXPECT_TRUE(printed("Status: Hand #   1 was successfully dealt"));
    EXPECT_TRUE(printed(
        "Status: Lost contact with the dealing machine. Check that it is on and connected."))
        << out.str();
}

// The requested fault makes the machine report board 2 with counts that differ from the store, so
// the run stops there.
TEST_F(DealCommandFaultTest, BoardFinishedWithWrongCountsFailsTheRun) {
    auto faulty = machine({"--pace", "1", "--box-pause", "1", "--fault", "extra@7/2"});
    EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device, "--run"}), 1);
    EXPECT_TRUE(printed("Status: Hand #   1 was successfully dealt"));
    EXPECT_FALSE(printed("Status: Hand #   2 was successfully dealt")) << out.str();
    EXPECT_FALSE(printed("Status: Whole set has been dealt. Well done!"));
    EXPECT_NE(out.str().find("Status: Board #  2 was not dealt as stored"), std::string::npos)
        << out.str();
}

TEST_F(DealCommandFaultTest, PortThatDoesNotExistIsNamedWithBothWaysToFixIt) {
    // A port path that does not exist must fail before anything is sent.
    EXPECT_EQ(tarvoWithin(30s, {"deal", "1", "--port", "/dev/tarvo-no-such-port"}), 1);
    EXPECT_NE(err.str().find("The serial port /dev/tarvo-no-such-port does not exist (given "
                             "with --port)."),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("--port DEVICE"), std::string::npos);
    EXPECT_NE(err.str().find("[Ports] section"), std::string::npos);
    // No status line means the deal never started on the missing port.
    EXPECT_EQ(out.str().find("Status:"), std::string::npos) << "nothing is tried on it";

    // Serial port 2 is resolved through the Com2 entry of the [Ports] section, so the error must
    // name that setting instead of --port.
    ASSERT_EQ(tarvo({"config", "set", "CON:SERIAL_PORT", "2"}), 0);
    std::filesystem::create_directories(folder / "config" / "tarvo");
    std::ofstream(folder / "config" / "tarvo" / "MerixD.ini") << "[Ports]\nCom2=/dev/tarvo-gone\n";
    EXPECT_EQ(tarvoWithin(30s, {"deal", "1"}), 1);
    EXPECT_NE(err.str().find("/dev/tarvo-gone does not exist (Com2 of the settings)"),
              std::string::npos)
        << err.str();
}

TEST_F(DealCommandFaultTest, VerifyExpectsTheBoardsInTheOrderDealt) {
    // Exports event 1 as the machine's reference for which board each deal should be.
    auto file = folder / "deals.pbn";
    {
        // The block ends the Store's lifetime before the deal command opens the same folder.
        auto store = Store::open(folder.path());
        DealFile::writePbn(file, store.value()->hands().ofEvent(1));
    }
    auto checker = machine({"--pace", "1", "--box-pause", "1", "--verify", file.string()});
    // The deal itself succeeds; only the checking machine notices the order.
    EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device, "--board", "3"}), 0) << out.str();
    EXPECT_TRUE(checker->waitForLine(
        "MISMATCH: deal 1 should be board 1 but is board 3, which comes later", 5s))
        << checker->output;
    checker->signal(SIGTERM);
    // Without --first the machine expects board 1 first, so after SIGTERM it exits 1 for the
    // mismatch.
    EXPECT_EQ(checker->wait(10s), 1);

    checker =
        machine({"--pace", "1", "--box-pause", "1", "--verify", file.string(), "--first", "3"});
    EXPECT_EQ(tarvoWithin(60s, {"deal", "1", "--port", device, "--board", "3"}), 0);
    EXPECT_TRUE(checker->waitForLine("deal 1 is board 3 as stored", 5s)) << checker->output;
    checker->signal(SIGTERM);
    EXPECT_EQ(checker->wait(10s), 0);
}

// Both helper tools report usage with exit 0 for --help, and exit 2 with a named error for an
// unknown option.
TEST(DealToolsTest, HelpExitsZeroAndUnknownOptionsAreCalledSo) {
    for (const char* tool : {TARVO_MACHINE, COMWATCH}) {
        SCOPED_TRACE(tool);
        ChildProcess help({tool, "--help"});
        EXPECT_EQ(help.wait(10s), 0);
        EXPECT_NE(help.output.find("usage: "), std::string::npos) << help.output;
        ChildProcess wrong({tool, "--bogus"});
        EXPECT_EQ(wrong.wait(10s), 2);
        EXPECT_NE(wrong.errors.find("unknown option --bogus"), std::string::npos) << wrong.errors;
    }
}

}  // namespace
}  // namespace tarvo::test
