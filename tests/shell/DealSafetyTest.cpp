/*
 * Tests that protect an event's deals from being silently redone, lost or left half made: boards a
 * repair recorded as lost, a Hand file that vanished or was emptied, several processes preparing
 * one event at once, an import's work file, and a failed upgrade step. Each test builds an
 * AppContext on a temporary data folder. PrepareEvent deals an event that has no boards, but for
 * boards known or suspected lost it asks through context.confirmRedeal, refusing with a "Deals
 * Lost" error when no hook has been set or the answer is no.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "data/Database.h"
#include "data/FileMaintenance.h"
#include "data/IniFile.h"
#include "data/Schema.h"
#include "hands/HandImporter.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "shell/Startup.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class DealSafetyTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};

    // Defaults to 24 boards and returns the event number from the insert result.
    std::int32_t addEvent(AppContext& context, const std::string& name, int boards = 24) {
        Event event;
        event.name = name;
        event.category = 1;
        event.boards = boards;
        return context.store().value()->events().insert(event).value().event;
    }
};

TEST_F(DealSafetyTest, DealsLostInARepairAreNotDealtAfreshWithoutAsking) {
    AppContext context(paths);
    std::int32_t lost = addEvent(context, "Lost in the repair");
    std::int32_t fresh = addEvent(context, "Never dealt");
    // Closed so the test's own Database is the only one writing the Hand file.
    context.closeStore();
    {
        // What a Fix that could not read the event's boards leaves behind.
        Database hand(folder / "Hand.tdb");
        // One row per board marks all 24 boards of the first event as lost.
        for (int board = 1; board <= 24; ++board)
            hand.execute("INSERT INTO " + std::string(Schema::kLostBoardsTable) + " VALUES (" +
                         std::to_string(lost) + ", " + std::to_string(board) + ")");
    }

    // With no answer hook set, preparing is refused; the message starts with the event's number
    // and name, lists the lost boards, and nothing is dealt.
    auto refused = PrepareEvent(context, lost);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().title, "Deals Lost");
    EXPECT_EQ(
        refused.error().text.rfind("The deals of event 1 (\"Lost in the repair\") could not be "
                                   "read back when its data file was repaired (boards 1, "
                                   "2, 3",
                                   0),
        0u)
        << refused.error().text;
    EXPECT_NE(refused.error().text.find("not dealt afresh from the command line"),
              std::string::npos);
    Store& store = *context.store().value();
    EXPECT_EQ(store.hands().countOfEvent(lost), 0);

    std::vector<std::string> asked;
    // The hook records the question and answers no: still refused, asked once, still no hands.
    context.confirmRedeal = [&](const std::string& title, const std::string& text) {
        asked.push_back(title + ": " + text);
        return false;
    };
    EXPECT_FALSE(PrepareEvent(context, lost).ok());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Deal new boards for it now?"), std::string::npos);
    EXPECT_EQ(store.hands().countOfEvent(lost), 0);

    // An event that was never dealt is dealt without a question.
    auto dealt = PrepareEvent(context, fresh);
    ASSERT_TRUE(dealt.ok());
    EXPECT_EQ(dealt.value().handCount, 24);
    EXPECT_EQ(asked.size(), 1u);

    // Answering yes deals the 24 boards afresh and clears the lost-board list.
    context.confirmRedeal = [&](const std::string&, const std::string&) { return true; };
    auto redealt = PrepareEvent(context, lost);
    ASSERT_TRUE(redealt.ok()) << redealt.error().text;
    EXPECT_TRUE(redealt.value().generated);
    EXPECT_EQ(store.hands().countOfEvent(lost), 24);
    EXPECT_TRUE(store.hands().lostBoards(lost).empty());
}

// Four programs prepare the same event at once, five times over: one deals, the others wait
// for its deals and use them.
// A Hand file that is gone, or emptied to nothing, while the Events file holds events, is
// damage as a damaged page is: the start-up records it, the file is left as it is, and after
// a Fix no event is dealt afresh without the operator's word.
TEST_F(DealSafetyTest, AVanishedHandFileIsDamageAndNoEventIsDealtAfreshUnasked) {
    // Runs once with the Hand file removed and once emptied, each in its own folder so the rounds
    // share nothing.
    for (bool zeroLength : {false, true}) {
        SCOPED_TRACE(zeroLength ? "zero length" : "missing");
        testing::TempFolder data;
        AppPaths here{data.path(), data / "config"};
        std::int32_t dealt = 0, other = 0;
        {
            AppContext context(here);
            dealt = addEvent(context, "Dealt");
            other = addEvent(context, "Also dealt", 16);
            ASSERT_TRUE(PrepareEvent(context, dealt).ok());
            ASSERT_TRUE(PrepareEvent(context, other).ok());
        }
        // Opening with trunc creates or cuts the file to zero bytes.
        if (zeroLength)
            std::ofstream(data / "Hand.tdb", std::ios::trunc);
        else
            std::filesystem::remove(data / "Hand.tdb");

        AppContext context(here);
        auto report = Startup(context).run();
        ASSERT_TRUE(report.ok()) << report.error().text;
        EXPECT_EQ(report.value().damagedFiles, std::vector{DataFile::Hand});
        EXPECT_EQ(Startup(context).badFile(), "Hand");
        // The missing case also expects a zero-size file, so start-up leaves an empty file rather
        // than none.
        EXPECT_EQ(std::filesystem::file_size(data / "Hand.tdb"), 0u) << "left for the Fix";
        context.closeStore();

        auto fixed = FileMaintenance(data.path()).fix(DataFile::Hand);
        ASSERT_TRUE(fixed.ok()) << fixed.error().text;
        EXPECT_NE(fixed.value().note.find("Which boards events 1, 2 had could not be told"), std::string::npos)
            << fixed.value().note;
        // After the Fix neither event's boards can be told, so the first is refused and the store
        // holds no hands.
        auto refused = PrepareEvent(context, dealt);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().title, "Deals Lost");
        EXPECT_EQ(refused.error().text.rfind("The deals of event 1 (\"Dealt\") may have been "
                                             "lost",
                                             0),
                  0u)
            << refused.error().text;
        EXPECT_EQ(context.store().value()->hands().count(), 0);
        std::vector<std::string> asked;
        // Answers yes, so preparing the second event asks once and then deals its 16 boards.
        context.confirmRedeal = [&](const std::string&, const std::string& text) {
            asked.push_back(text);
            return true;
        };
        ASSERT_TRUE(PrepareEvent(context, other).ok());
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(context.store().value()->hands().countOfEvent(other), 16);
    }
}

// Each round the store is closed before forking so every child opens its own; each child prepares
// the event and writes the north hand of the first board to a pipe. All four must succeed and
// report the same hand, and the store must hold exactly the event's 32 boards, showing one deal
// was shared.
TEST_F(DealSafetyTest, ProgramsPreparingOneEventTogetherShareOneDeal) {
    for (int round = 1; round <= 5; ++round) {
        AppContext context(paths);
        std::int32_t event = addEvent(context, "Race " + std::to_string(round), 32);
        context.closeStore();
        std::vector<std::pair<pid_t, int>> children;
        for (int p = 0; p < 4; ++p) {
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The child closes the read end and the parent the write end, so the parent's read
                // sees end of file if a child writes nothing.
                close(ends[0]);
                AppContext own(paths);
                auto prepared = PrepareEvent(own, event);
                std::string reply = prepared ? prepared.value().firstBoard->north
                                             : "error: " + prepared.error().text;
                bool written = write(ends[1], reply.data(), reply.size()) ==
                               static_cast<ssize_t>(reply.size());
                // _exit skips the parent's exit handlers and gtest's teardown in the child.
                _exit(prepared && written ? 0 : 1);
            }
            close(ends[1]);
            children.push_back({pid, ends[0]});
        }
        std::set<std::string> firstBoards;
        for (auto [pid, readEnd] : children) {
            char buffer[256] = {};
            // One read of up to 255 bytes; the zeroed buffer and the length check keep a failed
            // read from giving garbage.
            ssize_t got = read(readEnd, buffer, sizeof buffer - 1);
            close(readEnd);
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ": " << std::string(buffer, got > 0 ? got : 0);
            firstBoards.insert(std::string(buffer, got > 0 ? got : 0));
        }
        EXPECT_EQ(firstBoards.size(), 1u) << "round " << round;
        EXPECT_EQ(context.store().value()->hands().countOfEvent(event), 32);
    }
}

// 128 bytes of 'x' are not a readable hand file: the import fails, leaves no Trans.asc in the data
// folder and adds no event.
TEST_F(DealSafetyTest, AnImportLeavesNoWorkFileBehind) {
    AppContext context(paths);
    Store& store = *context.store().value();
    testing::TempFolder source;
    std::ofstream(source / "BAD.BRI", std::ios::binary) << std::string(128, 'x');
    EXPECT_FALSE(HandImporter(store, 10000).importFile(source / "BAD.BRI").ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "Trans.asc"));
    EXPECT_EQ(store.events().count(), 0);
}

// A first run makes current files; the ini version is then set back to "Version 2.30" so the next
// start must upgrade, and a folder at Hand.tdb.new blocks the Hand step.
TEST_F(DealSafetyTest, AFailedUpgradeStepIsReportedAndTriedAgain) {
    {
        AppContext context(paths);
        ASSERT_TRUE(Startup(context).run().ok());
    }
    ASSERT_TRUE(IniFile::write(paths.workingIni(), "General", "Version", "Version 2.30").ok());
    // Something in the way of the new copy of the Hand file.
    std::filesystem::create_directories(folder / "Hand.tdb.new" / "in the way");
    {
        AppContext context(paths);
        auto failed = Startup(context).run();
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().title, "Upgrade Failed");
        EXPECT_NE(failed.error().text.find("|Hand: "), std::string::npos) << failed.error().text;
        // The failed step leaves the version as it was, so the next start tries the upgrade again.
        EXPECT_EQ(IniFile::read(paths.workingIni(), "General", "Version"), "Version 2.30");
    }
    std::filesystem::remove_all(folder / "Hand.tdb.new");
    // With the obstacle gone, the retried upgrade succeeds and records "Version 2.40".
    AppContext context(paths);
    auto retried = Startup(context).run();
    ASSERT_TRUE(retried.ok()) << retried.error().text;
    EXPECT_TRUE(retried.value().upgraded);
    EXPECT_EQ(IniFile::read(paths.workingIni(), "General", "Version"), "Version 2.40");
}

}  // namespace
}  // namespace tarvo
