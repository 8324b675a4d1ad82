// DealLog.txt: a whole, synced line for every board the machine ends, also when the program is
// killed in the middle of a run.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/commands/CommandLine.h"
#include "data/DealLog.h"
#include "data/Store.h"
#include "hands/DealFingerprint.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using tarvo::testing::ChildProcess;

// time | event N "name" | board B | fingerprint | counters | outcome | machine
const std::regex kWholeLine(
    R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d \| event \d+ "[^"]*" \| board \d+ \| [0-9a-f]{26} \| )"
    R"(N\d+ E\d+ S\d+ W\d+ \| (dealt|failed|stopped) \| (virtual machine|machine .+))");

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DealLogTest : public ::testing::Test {
  protected:
    DealLogTest() { setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1); }

    int tarvo(std::vector<std::string> words) {
        words.insert(words.begin(), {"--data", folder.path().string()});
        std::istringstream in;
        out.str("");
        err.str("");
        return CommandLine::run(words, in, out, err);
    }
    std::vector<std::string> program(std::vector<std::string> words) const {
        words.insert(words.begin(), {TARVO_PROGRAM, "--data", folder.path().string()});
        return words;
    }

    tarvo::testing::TempFolder folder;
    std::ostringstream out, err;
};

TEST_F(DealLogTest, EveryBoardOfAVirtualRunIsLoggedWithItsFingerprintAndCounters) {
    ASSERT_EQ(tarvo({"event", "add", "Logged night", "--category", "6", "--boards", "3"}), 0);
    ASSERT_EQ(tarvo({"event", "add", "Other night", "--category", "6", "--boards", "2"}), 0);
    ASSERT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0);
    ASSERT_EQ(tarvo({"deal", "1", "--port", "virtual", "--run", "--pace", "1", "--box-pause",
                     "1"}),
              0)
        << err.str();
    ASSERT_EQ(tarvo({"deal", "2", "--port", "virtual", "--board", "2", "--pace", "1"}), 0)
        << err.str();

    ASSERT_EQ(tarvo({"log"}), 0);
    std::vector<std::string> lines;
    std::istringstream all(out.str());
    for (std::string line; std::getline(all, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << out.str();
    auto store = Store::open(folder.path());
    ASSERT_TRUE(store.ok());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(std::regex_match(lines[i], kWholeLine));
        const int event = i < 3 ? 1 : 2;
        const int board = i < 3 ? static_cast<int>(i) + 1 : 2;
        const auto hand = store.value()->hands().fetch(event, board);
        ASSERT_TRUE(hand);
        EXPECT_NE(lines[i].find(" | board " + std::to_string(board) + " | " +
                                *DealFingerprint::of(*hand) +
                                " | N13 E13 S13 W13 | dealt | virtual machine"),
                  std::string::npos);
    }
    EXPECT_NE(lines[0].find("| event 1 \"Logged night\" |"), std::string::npos);

    ASSERT_EQ(tarvo({"log", "2"}), 0);
    EXPECT_EQ(out.str(), lines[3] + "\n");
}

TEST_F(DealLogTest, AKilledRunLeavesOnlyWholeLines) {
    ASSERT_EQ(tarvo({"event", "add", "Long night", "--category", "6", "--boards", "60"}), 0);
    ASSERT_EQ(tarvo({"config", "set", "CON:AUTOFORWARD", "1"}), 0);
    ASSERT_EQ(tarvo({"prepare", "1"}), 0);
    const auto log = folder / DealLog::kFileName;
    std::size_t before = 0;
    // Killed at a different moment each time: after the first, third and sixth line.
    for (std::size_t wanted : {1u, 3u, 6u}) {
        ChildProcess run(program(
            {"deal", "1", "--port", "virtual", "--run", "--pace", "0", "--box-pause", "0"}));
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < limit &&
               DealLog(folder.path()).lines().size() < before + wanted)
            std::this_thread::sleep_for(1ms);
        run.signal(SIGKILL);
        ASSERT_TRUE(run.wait(15s));
        const std::string text = fileText(log);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "a line cut short";
        std::istringstream lines(text);
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_TRUE(std::regex_match(line, kWholeLine)) << line;
        EXPECT_GE(count, before + wanted);
        before = count;
    }
}

TEST(DealLog, ReadsWholeLinesOnlyAndKeepsFieldsApart) {
    tarvo::testing::TempFolder folder;
    DealLog log(folder.path());
    DealLogEntry entry{"07/12/2026 19:00:00", 4, "Pairs | teams\nnight", 12,
                       std::string(26, 'a'), "N13 E13 S13 W12", "failed", "machine /dev/ttyS0"};
    ASSERT_TRUE(log.append(entry).ok());
    entry.event = 5;
    ASSERT_TRUE(log.append(entry).ok());
    {
        std::ofstream torn(log.path(), std::ios::app | std::ios::binary);
        torn << "07/12/2026 19:01:00 | event 4 \"Pairs";
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "07/12/2026 19:00:00 | event 4 \"Pairs   teams night\" | board 12 | " +
                  std::string(26, 'a') + " | N13 E13 S13 W12 | failed | machine /dev/ttyS0");
    EXPECT_EQ(log.lines(5).size(), 1u);
    EXPECT_TRUE(log.lines(45).empty());
}

}  // namespace
}  // namespace tarvo::test
