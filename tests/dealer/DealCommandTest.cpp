/*
 * Tests the `deal` and `config` commands in-process against `tarvo-machine` started as a separate
 * child whose standard output is read through a pipe. MachineProcess spawns the child, takes its
 * first line as the device path, and can wait for lines, signal it and collect what it prints
 * after it ends. Each DealCommandTest case works in its own temporary folder, which is also the
 * configuration home, and builds an event either with setUpEvent() or by importing a generated
 * deal file with importSet(). Tests compare the command's exit code and captured output, and the
 * machine's exit code after SIGTERM, which shows whether it found boards out of order or not as
 * stored. A parameterised suite covers board sets that do not run from 1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <sstream>

#include "app/commands/CommandLine.h"
#include "data/Store.h"
#include "dealer/DealFile.h"
#include "tests/support/RandomHands.h"

// Passed to posix_spawn, so the machine inherits the test's environment, including
// XDG_CONFIG_HOME.
extern char** environ;

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;

// `tarvo-machine` as a process of its own, its output read through a pipe.
class MachineProcess {
  public:
    explicit MachineProcess(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end; the read end is closed in the
        // child so that only the parent reads.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), TARVO_MACHINE);
        // argv points into args, which outlives the spawn call because it is a local of this
        // constructor.
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, TARVO_MACHINE, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the write end, so reads see end of file once the machine
        // exits.
        close(out[1]);
        output_ = out[0];
        // The device path is the first line; it is "" if nothing comes within two seconds, which
        // tests check with devicePath().empty().
        devicePath_ = readLine();
    }
    ~MachineProcess() {
        // Only a machine still running is killed; stop() sets pid_ to 0 so nothing is signalled
        // twice, and waitpid reaps the child.
        if (pid_ > 0)
            kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
        close(output_);
    }
    const std::string& devicePath() const { return devicePath_; }
    // The next line of output, or "" after two seconds without one.
    std::string readLine() {
        // Reads one byte at a time so nothing past the newline is consumed; stops on newline, end
        // of file or two silent seconds, and returns whatever was gathered, so a blank line looks
        // the same as a timeout.
        std::string line;
        char c;
        pollfd fd{output_, POLLIN, 0};
        while (poll(&fd, 1, 2000) > 0 && read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    bool waitForLine(const std::string& start) {
        for (int i = 0; i < 500; ++i) {
            std::string line = readLine();
            // Matches the start of the line only.
            if (line.rfind(start, 0) == 0)
                return true;
            // An empty result means silence or end of file, so the wait gives up instead of
            // looping through all 500 tries.
            if (line.empty())
                return false;
        }
        return false;
    }
    // What the machine says until it ends (after stop()).
    std::vector<std::string> rest() {
        std::vector<std::string> lines;
        // Collects until the first empty read; called after stop(), end of file ends it.
        for (std::string line = readLine(); !line.empty(); line = readLine())
            lines.push_back(line);
        return lines;
    }
    int stop(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        // Uses the shell's convention for signal deaths: killed by SIGKILL (9) gives 128 + 9 =
        // 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = 0;
    int output_ = -1;
    std::string devicePath_;
};

class DealCommandTest : public ::testing::Test {
  protected:
    // The folder name holds the process id and the test name, so tests and concurrent runs do not
    // share a store.
    DealCommandTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tarvo-deal-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier crashed run may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "config");
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }
    ~DealCommandTest() override { std::filesystem::remove_all(folder_); }

    int tarvo(std::vector<std::string> words, const std::string& input = "") {
        words.insert(words.begin(), {"--data", folder_.string()});
        std::istringstream in(input);
        out.str("");
        err.str("");
        // Unlike the fault tests, answers can only come from the input string.
        return CommandLine::run(words, in, out, err);
    }
    // Runs the command on another thread so that a hang fails the test instead.
    int tarvoWithin(std::chrono::seconds limit, std::vector<std::string> words,
                    const std::string& input = "") {
        // The lambda copies words into tarvo(); capturing by reference is sound only because get()
        // waits before returning.
        auto done = std::async(std::launch::async, [&] { return tarvo(words, input); });
        if (done.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << "the deal command hangs";
            // Aborts because the future's destructor would block on the hung task.
            std::abort();
        }
        return done.get();
    }
    std::filesystem::path exportDeals() {
        auto store = Store::open(folder_);
        auto path = folder_ / "deals.pbn";
        // Writes event 1's stored hands for the machine's --verify check.
        DealFile::writePbn(path, store.value()->hands().ofEvent(1));
        return path;
    }
    bool printed(const std::string& line) const {
        return out.str().find(line + "\n") != std::string::npos;
    }
    // A deal file holding the boards numbered so, imported as event 1; the file is returned
    // for the machine to check against.
    std::filesystem::path importSet(const std::vector<int>& numbers) {
        // The seed depends only on the first number and the count, so a set gets the same hands on
        // every run: {25..32} gives 25 * 100 + 8 = 2508.
        std::mt19937 random(static_cast<unsigned>(numbers.front() * 100 + numbers.size()));
        std::vector<Hand> hands;
        for (int number : numbers)
            hands.push_back(testing::randomHand(1, number, random));
        auto path = folder_ / "set.pbn";
        DealFile::writePbn(path, hands);
        // EXPECT here lets the caller go on after a failed import, but the failure is still
        // recorded.
        EXPECT_EQ(tarvo({"import", path.string()}), 0) << err.str();
        EXPECT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0) << err.str();
        EXPECT_EQ(tarvo({"config", "set", "CON:CARDTYPE", "Bar Coded"}), 0) << err.str();
        return path;
    }
    int count(const std::string& text) const {
        int found = 0;
        const std::string all = out.str();
        // Overlapping matches are counted, since each search restarts one past the last hit.
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++found;
        return found;
    }
    void setUpEvent() {
        // A fatal ASSERT in this void helper returns only from the helper, not from the calling
        // test.
        ASSERT_EQ(tarvo({"event", "add", "Club night", "--category", "6"}), 0) << err.str();
        ASSERT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0) << err.str();
        ASSERT_EQ(tarvo({"config", "set", "CON:CARDTYPE", "Bar Coded"}), 0) << err.str();
        ASSERT_EQ(tarvo({"prepare", "1"}), 0) << err.str();
    }

    std::filesystem::path folder_;
    std::ostringstream out, err;
};

TEST_F(DealCommandTest, ConfigSetChecksValuesAndCreatesTheRecord) {
    // Before any set, --raw reports that no record exists yet.
    ASSERT_EQ(tarvo({"config", "show", "--raw"}), 0);
    EXPECT_TRUE(printed("No settings record yet: every field is blank or zero."));
    // Every rejected value exits 2, and the unknown key is rejected the same way.
    EXPECT_EQ(tarvo({"config", "set", "CON:SERIAL_PORT", "5"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:CARDTYPE", "Barcoded"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:CARD_BACKS", "0"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:TRAVELHEAD1", std::string(21, 'x')}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:HANDRECORD", "F"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:OUTPUTTYPE", "E"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:LABELWIDTH", "12.345"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:RANDOMNO1", "3"}), 2);
    EXPECT_EQ(tarvo({"config", "set", "CON:NOSUCH", "3"}), 2);
    // Keys are matched without regard to case, and the first accepted set creates the record.
    EXPECT_EQ(tarvo({"config", "set", "con:serial_port", "3"}), 0) << err.str();
    EXPECT_EQ(tarvo({"config", "set", "CON:SHOW_CARDS", "No"}), 0);
    EXPECT_EQ(tarvo({"config", "set", "CON:LABELWIDTH", "94.5"}), 0);
    ASSERT_EQ(tarvo({"config", "show", "--raw"}), 0);
    EXPECT_TRUE(printed("CON:ID 1"));
    EXPECT_TRUE(printed("CON:SERIAL_PORT 3"));
    EXPECT_TRUE(printed("CON:SHOW_CARDS No"));
    // The width is shown with two decimals: 94.5 is printed as 94.50.
    EXPECT_TRUE(printed("CON:LABELWIDTH 94.50"));
    // The rejected 0 never landed; the field keeps the zero of a new record.
    EXPECT_TRUE(printed("CON:CARD_BACKS 0"));
}

TEST_F(DealCommandTest, WholeRunWithFaultsAgainstTheMachineProcess) {
    setUpEvent();
    // The machine checks each delivered board against the export and is asked for several faults
    // over the run.
    MachineProcess machine({"--pace", "1", "--box-pause", "1", "--verify", exportDeals().string(),
                            "--fault", "33@5x4/3", "--fault", "35@9x4/7", "--fault", "31@2/11",
                            "--fault", "24@40/20"});
    ASSERT_FALSE(machine.devicePath().empty());
    // The input "1\n1\n" chooses option 1 at two operator prompts.
    int rc = tarvoWithin(60s, {"deal", "1", "--port", machine.devicePath(), "--run"}, "1\n1\n");
    EXPECT_EQ(rc, 0) << out.str() << err.str();
    EXPECT_TRUE(printed("Status: Whole set has been dealt. Well done!"));
    EXPECT_TRUE(printed("== Recoverable Error ==\nCard Did Not Go\n  1. Retry\n  2. Cancel"));
    EXPECT_TRUE(
        printed("== Recoverable Error ==\nDuplicate Card or Card Read Error\n  1. Retry\n"
                "  2. Cancel\n  3. Send to North"));
    EXPECT_TRUE(
        printed("== No Card Box ==\nReposition Box or restart?\n  1. Reposition\n  2. Restart"));
    EXPECT_TRUE(printed("Summary:         Last board successfully dealt:# 24"));
    // The machine exits 0 on SIGTERM only if every board matched the store.
    EXPECT_EQ(machine.stop(SIGTERM), 0) << "the machine found a board not as stored";
}

TEST_F(DealCommandTest, UnknownCardSentNorthFailsTheBoard) {
    setUpEvent();
    // Standard cards come in collation order: the fault hits a card that is not North's, so
    // sending it North leaves North with 14.
    ASSERT_EQ(tarvo({"config", "set", "CON:CARDTYPE", "Standard"}), 0);
    // North's cards are stored as two-digit numbers one after another; board 2 is the one the
    // fault is placed on.
    std::string north = Store::open(folder_).value()->hands().fetch(1, 2)->north;
    auto northHolds = [&north](int card) {
        // Pads to two digits, so card 7 is looked for as "07"; only even offsets are compared, so
        // pairs are never split.
        std::string number = (card < 10 ? "0" : "") + std::to_string(card);
        for (std::size_t at = 0; at + 1 < north.size(); at += 2)
            if (north.compare(at, 2, number) == 0)
                return true;
        return false;
    };
    int card = 1;
    // Finds the lowest card North does not hold: if North starts "0102040…", card 3 is chosen.
    while (northHolds(card))
        ++card;
    MachineProcess machine(
        {"--pace", "1", "--box-pause", "1", "--fault", "35@" + std::to_string(card) + "x4/2"});
    // "3\n\n" picks "Send to North" at the error prompt, then presses Enter at the wrong-card
    // notice.
    int rc = tarvoWithin(60s, {"deal", "1", "--port", machine.devicePath(), "--run"}, "3\n\n");
    EXPECT_EQ(rc, 1) << out.str() << err.str();
    EXPECT_TRUE(printed("== Wrong Card sent North ==\nFix and/or press [Enter] to continue"));
    EXPECT_TRUE(printed("Status: Unknown Card Gone to North Pocket"));
    EXPECT_TRUE(printed("Summary:   Warning! Last Board:Unknown card send to North"));
    EXPECT_FALSE(printed("Status: Hand #   2 was successfully dealt"));
    EXPECT_FALSE(printed("Status: Whole set has been dealt. Well done!"));
}

TEST_F(DealCommandTest, KillingTheMachineMidBoardFailsThatBoard) {
    setUpEvent();
    MachineProcess machine({"--pace", "5", "--box-pause", "1"});
    auto killer = std::async(std::launch::async, [&] {
        // Kills as soon as a machine line starts with "deal 3", so board 3 is still under way;
        // stop() also makes the destructor skip its own kill.
        bool midBoard = machine.waitForLine("deal 3");
        machine.stop(SIGKILL);
        return midBoard;
    });
    int rc = tarvoWithin(30s, {"deal", "1", "--port", machine.devicePath(), "--run"});
    EXPECT_TRUE(killer.get());
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(printed(
        "Status: Lost contact with the dealing machine. Check that it is on and connected."))
        << out.str();
    // The interrupted board must not be reported as dealt.
    EXPECT_FALSE(printed("Status: Hand #   3 was successfully dealt"));
}

TEST_F(DealCommandTest, VirtualPortDealsOneBoardAndMovesOn) {
    setUpEvent();
    // Only board 24 is dealt, because --run is absent.
    int rc = tarvoWithin(30s, {"deal", "1", "--port", "virtual", "--board", "24", "--pace", "1"});
    EXPECT_EQ(rc, 0) << out.str() << err.str();
    EXPECT_TRUE(printed("Status: Hand #  24 was successfully dealt"));
    EXPECT_TRUE(printed("Board 1")) << "auto forward wraps to the first board";
    EXPECT_TRUE(printed("Virtual machine: 1 boards delivered, 0 not as stored"));
}

TEST_F(DealCommandTest, TheSettingsPortMayBeTheVirtualMachine) {
    setUpEvent();
    ASSERT_EQ(tarvo({"config", "set", "CON:SERIAL_PORT", "2"}), 0) << err.str();
    std::filesystem::create_directories(folder_ / "config" / "tarvo");
    // Appends the port mapping so serial port 2 resolves to the built-in virtual machine.
    std::ofstream(folder_ / "config" / "tarvo" / "MerixD.ini", std::ios::app)
        << "[Ports]\nCom2=virtual\n";
    int rc = tarvoWithin(30s, {"deal", "1", "--board", "5", "--pace", "1"});
    EXPECT_EQ(rc, 0) << out.str() << err.str();
    EXPECT_TRUE(printed("Status: Hand #   5 was successfully dealt"));
    EXPECT_TRUE(printed("Virtual machine: 1 boards delivered, 0 not as stored"));
}

TEST_F(DealCommandTest, PortThatCannotBeOpenedIsReportedAndTheBoardFails) {
    setUpEvent();
    // It exists, but is no device that opens for reading and writing.
    int rc = tarvoWithin(30s, {"deal", "1", "--port", folder_.string()});
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(printed("== Port Error ==\nUnable to Initialise Communication Port"));
    EXPECT_TRUE(printed("Status: Machine is not responding. Check that it is on and connected."));
    // A board the event lacks is refused with an exact error on standard error.
    EXPECT_EQ(tarvo({"deal", "1", "--board", "99", "--port", "virtual"}), 1);
    EXPECT_EQ(err.str(), "Event 1 has no board 99.\n");
}

// Sets that do not run 1..N: the run deals every stored board from the first one to the
// highest, each once, and the machine's ordered check (--verify FILE --first N) agrees.
struct StoredSet {
    // Board numbers stored in the imported file.
    std::vector<int> numbers;
    std::optional<int> board;  // --board, none: the lowest stored board
    // Boards the run should report dealt, in order; the first also becomes the machine's --first.
    std::vector<int> dealt;
};

// (none)
class DealCommandSetTest : public DealCommandTest,
                           public ::testing::WithParamInterface<StoredSet> {};

TEST_P(DealCommandSetTest, RunDealsTheStoredBoardsInOrderAndEndsAfterTheHighest) {
    const StoredSet& set = GetParam();
    auto file = importSet(set.numbers);
    MachineProcess machine({"--pace", "1", "--box-pause", "1", "--verify", file.string(), "--first",
                            std::to_string(set.dealt.front())});
    ASSERT_FALSE(machine.devicePath().empty());
    std::vector<std::string> words{"deal", "1", "--port", machine.devicePath(), "--run"};
    if (set.board)
        words.insert(words.end(), {"--board", std::to_string(*set.board)});
    int rc = tarvoWithin(60s, words);
    EXPECT_EQ(rc, 0) << out.str() << err.str();
    EXPECT_TRUE(printed("Status: Whole set has been dealt. Well done!")) << out.str();
    EXPECT_EQ(count("was successfully dealt"), static_cast<int>(set.dealt.size())) << out.str();
    // Stopping first lets rest() read up to end of file.
    EXPECT_EQ(machine.stop(SIGTERM), 0) << "the machine found a board out of order";
    std::vector<std::string> machineSaid = machine.rest();
    std::vector<std::string> delivered;
    for (const std::string& line : machineSaid)
        if (line.find(" as stored") != std::string::npos)
            delivered.push_back(line);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < set.dealt.size(); ++k)
        expected.push_back("deal " + std::to_string(k + 1) + " is board " +
                           std::to_string(set.dealt[k]) + " as stored");
    EXPECT_EQ(delivered, expected);
}

// Covers sets starting above 1, starting mid-set, with a gap, and with a single board.
INSTANTIATE_TEST_SUITE_P(
    Sets, DealCommandSetTest,
    ::testing::Values(
        StoredSet{{25, 26, 27, 28, 29, 30, 31, 32}, std::nullopt, {25, 26, 27, 28, 29, 30, 31, 32}},
        StoredSet{{25, 26, 27, 28, 29, 30, 31, 32}, 30, {30, 31, 32}},
        StoredSet{{1, 2, 3, 5, 6, 7, 8}, std::nullopt, {1, 2, 3, 5, 6, 7, 8}},
        StoredSet{{1, 2, 3, 5, 6, 7, 8}, 3, {3, 5, 6, 7, 8}}, StoredSet{{12}, std::nullopt, {12}}));

TEST_F(DealCommandTest, WithoutBoardTheLowestStoredBoardIsDealt) {
    importSet({25, 26, 27});
    // Without --board the lowest stored board, 25, is dealt.
    int rc = tarvoWithin(30s, {"deal", "1", "--port", "virtual", "--pace", "1"});
    EXPECT_EQ(rc, 0) << out.str() << err.str();
    EXPECT_TRUE(printed("Status: Hand #  25 was successfully dealt")) << out.str();
    EXPECT_TRUE(printed("Virtual machine: 1 boards delivered, 0 not as stored"));
    // Board 4 lies below the stored range and is refused.
    EXPECT_EQ(tarvo({"deal", "1", "--board", "4", "--port", "virtual"}), 1);
    EXPECT_EQ(err.str(), "Event 1 has no board 4.\n");
}

}  // namespace
}  // namespace tarvo::test
