#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "data/Database.h"
#include "data/IniFile.h"
#include "data/Store.h"
#include "tests/app/CommandTestSupport.h"

namespace tarvo {
namespace {

class FileCommandsTest : public ::testing::Test {
  protected:
    testing::CommandRunner tarvo;

    void SetUp() override {
        ASSERT_EQ(tarvo.run({"event", "add", "Monday", "--category", "6", "--boards", "16"}).exitCode,
                  0);
    }
    std::filesystem::path file(const std::string& name) { return tarvo.folder / name; }
};

TEST_F(FileCommandsTest, UpgradeAloneFreshensEveryFile) {
    EXPECT_FALSE(CommandLine::namesNoCommand({"/upgrade"}));
    {
        // An older Events layout: the upgrade must bring it to the current one.
        Database events(file("Events.tdb"));
        events.execute("PRAGMA user_version = 1");
    }
    auto upgraded = tarvo.run({"/upgrade"});
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.err;
    for (const char* label : {"Category", "Config", "Events", "Hand", "Labels", "stats"})
        EXPECT_NE(upgraded.out.find(label), std::string::npos) << label;
    Database events(file("Events.tdb"), Database::Mode::ReadOnly);
    EXPECT_EQ(events.scalar("PRAGMA user_version"), 2);
    EXPECT_EQ(events.scalar("SELECT count(*) FROM Events"), 1);
}

TEST_F(FileCommandsTest, MessagesBreakLinesWhereTheTextSays) {
    auto held = Store::open(tarvo.folder.path());
    auto refused = tarvo.run({"files", "release", "Hand"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.find('|'), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("This option requires exclusive file access.\nPlease ensure"),
              std::string::npos)
        << refused.err;
}

TEST_F(FileCommandsTest, ADamagedEventsFileIsNamedAndFixSaysWhatItKept) {
    std::ofstream(file("Events.tdb"), std::ios::trunc) << std::string(8192, 'x');
    auto refused = tarvo.run({"event", "list"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The data file Events is damaged. Run 'tarvo files fix Events'"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(IniFile::read(file("MERIXD.ini"), "Tarvo", "BadFile"), "Events");

    auto fixed = tarvo.run({"files", "fix", "Events"});
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
    EXPECT_NE(fixed.out.find("Nothing could be recovered from the Events file"), std::string::npos)
        << fixed.out;
    EXPECT_EQ(IniFile::read(file("MERIXD.ini"), "Tarvo", "BadFile"), "");
    EXPECT_EQ(tarvo.run({"event", "list"}).exitCode, 0);
}

TEST_F(FileCommandsTest, AFileHeldByAnotherProgramIsInUseAndNothingEscapes) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        Database hand(file("Hand.tdb"));
        hand.execute("BEGIN EXCLUSIVE; DELETE FROM Hand;");
        char ready = 1;
        if (write(ends[1], &ready, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char ready = 0;
    ASSERT_EQ(read(ends[0], &ready, 1), 1);
    auto busy = tarvo.run({"event", "list"});
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("File In Use: The Hand file is in use by process " +
                            std::to_string(holder)),
              std::string::npos)
        << busy.err;
    EXPECT_EQ(busy.err.find("is damaged"), std::string::npos) << busy.err;
    EXPECT_EQ(tarvo.run({"event", "list"}).exitCode, 0);
}

}  // namespace
}  // namespace tarvo
