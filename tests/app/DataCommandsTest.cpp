#include <gtest/gtest.h>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "tests/app/CommandTestSupport.h"

namespace tarvo {
namespace {

class DataCommandsTest : public ::testing::Test {
  protected:
    testing::CommandRunner tarvo;

    std::int64_t eventCount() {
        auto store = Store::open(tarvo.folder.path());
        return store.value()->events().count();
    }
};

TEST_F(DataCommandsTest, AddingAnEventUsesTheFormDefaults) {
    auto added = tarvo.run({"event", "add", "1st Club Night!", "--category", "6"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");
    auto store = Store::open(tarvo.folder.path());
    Event event = *store.value()->events().fetch(1);
    EXPECT_EQ(event.boards, 24);
    EXPECT_EQ(event.date, DayNumber::today());
    EXPECT_EQ(event.fileName, "AstClubN");
    EXPECT_EQ(event.category, 6);

    auto listed = tarvo.run({"event", "list"});
    EXPECT_NE(listed.out.find("1st Club Night!"), std::string::npos);
    EXPECT_NE(listed.out.find("Monday Nights"), std::string::npos);
}

TEST_F(DataCommandsTest, BadInputGetsAClearMessageAndStoresNothing) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    std::vector<Case> cases{
        {{"event", "add", "A", "--category", "2", "--boards", "12x"}, "must be a number"},
        {{"event", "add", std::string(51, 'n'), "--category", "2"}, "at most 50 characters"},
        {{"event", "add", "A", "--category", "2", "--date", "31/02/2026"}, "real date"},
        {{"event", "add", "A", "--category", "77"}, "Category 77 does not exist"},
        {{"event", "add", "A"}, "--category"},
        {{"event", "add", "A", "--category", "2", "--boards", "1000"}, "from 0 to 999"},
        {{"event", "add", "A", "--category", "2", "--colour", "red"}, "Unknown option"},
        {{"event", "delete", "9"}, "Event 9 does not exist"},
        {{"event", "delete", "nine"}, "must be a number"},
        {{"frobnicate"}, "Unknown command"},
    };
    for (const auto& c : cases) {
        auto outcome = tarvo.run(c.words);
        EXPECT_NE(outcome.exitCode, 0) << c.words[1];
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(eventCount(), 0);
}

TEST_F(DataCommandsTest, NamesDifferingOnlyInCaseCannotBothBeStored) {
    ASSERT_EQ(tarvo.run({"event", "add", "Open Pairs", "--category", "3"}).exitCode, 0);
    auto clash = tarvo.run({"event", "add", "OPEN pairs", "--category", "3"});
    EXPECT_EQ(clash.exitCode, 1);
    EXPECT_NE(clash.err.find("Duplicate Key Error"), std::string::npos);
    EXPECT_NE(clash.err.find("EVE:K_Name"), std::string::npos);
    EXPECT_EQ(eventCount(), 1);
}

TEST_F(DataCommandsTest, CategoriesInUseStay) {
    auto added = tarvo.run({"category", "add", "Saturday Teams"});
    ASSERT_EQ(added.out, "11\n");
    ASSERT_EQ(tarvo.run({"event", "add", "Teams", "--category", "11"}).exitCode, 0);
    auto refused = tarvo.run({"category", "delete", "11"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Referential Integrity Delete Error"), std::string::npos);
    EXPECT_NE(tarvo.run({"category", "list"}).out.find("Saturday Teams"), std::string::npos);

    ASSERT_EQ(tarvo.run({"event", "delete", "1"}).exitCode, 0);
    EXPECT_EQ(tarvo.run({"category", "delete", "11"}).exitCode, 0);
    EXPECT_EQ(tarvo.run({"category", "list"}).out.find("Saturday Teams"), std::string::npos);
}

TEST_F(DataCommandsTest, FileMaintenanceReportsEveryFileAndNeedsExclusiveUse) {
    ASSERT_EQ(tarvo.run({"event", "add", "A", "--category", "1"}).exitCode, 0);
    auto info = tarvo.run({"files", "info"});
    ASSERT_EQ(info.exitCode, 0);
    for (const char* label : {"Category", "Config", "Events", "Hand", "Labels", "stats"})
        EXPECT_NE(info.out.find(label), std::string::npos) << label;
    EXPECT_NE(info.out.find("Category          10"), std::string::npos) << info.out;

    auto held = Store::open(tarvo.folder.path());
    auto refused = tarvo.run({"files", "pack", "events"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("File Access Error"), std::string::npos);
    held = FileError{};  // close the other user's store
    EXPECT_EQ(tarvo.run({"files", "freshen", "Events"}).exitCode, 0);
    EXPECT_EQ(eventCount(), 1);
    EXPECT_EQ(tarvo.run({"files", "shrink"}).exitCode, 2);
}

TEST_F(DataCommandsTest, HelpListsEveryCommand) {
    auto help = tarvo.run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* name : {"event add", "event list", "event delete", "category list",
                             "category add", "category delete", "files"})
        EXPECT_NE(help.out.find(std::string("tarvo ") + name), std::string::npos) << name;
}

}  // namespace
}  // namespace tarvo
