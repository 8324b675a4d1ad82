#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "data/Database.h"
#include "data/FileMaintenance.h"
#include "data/Store.h"
#include "tests/support/FileDamage.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class StoreSafetyTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;

    void SetUp() override {
        auto store = Store::open(folder.path());
        ASSERT_TRUE(store.ok());
        Event event;
        event.name = "Monday";
        event.category = 1;
        ASSERT_TRUE(store.value()->events().insert(event).ok());
        std::vector<Hand> hands(24);
        for (int b = 0; b < 24; ++b) {
            hands[b].event = 1;
            hands[b].number = b + 1;
        }
        ASSERT_TRUE(store.value()->hands().insertAll(hands).ok());
    }
};

// A child process that holds SQLite's write lock on a data file (a write transaction left
// open) until it is killed.
class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& file, bool killMidWrite = false) {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            Database db(file);
            // A small cache spills changed pages into the file before the commit, so that a
            // kill leaves a journal that must be played back.
            db.execute("PRAGMA cache_size = 2");
            db.execute("BEGIN EXCLUSIVE");
            db.execute("DELETE FROM Hand WHERE number > 12");
            if (killMidWrite)
                db.execute(
                    "WITH RECURSIVE n(x) AS (SELECT 100 UNION ALL SELECT x + 1 FROM n WHERE "
                    "x < 900) INSERT INTO Hand (event, number, north) SELECT 2, x, "
                    "'01020304050607080910111213' FROM n");
            char ready = 1;
            if (write(ends[1], &ready, 1) != 1)
                _exit(1);
            if (killMidWrite)
                kill(getpid(), SIGKILL);
            pause();
            _exit(0);
        }
        close(ends[1]);
        char ready = 0;
        if (read(ends[0], &ready, 1) != 1)
            pid_ = -1;
        close(ends[0]);
    }
    ~LockHolder() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

TEST_F(StoreSafetyTest, AFileAnotherProgramHoldsIsInUseNotDamaged) {
    LockHolder holder(folder / "Hand.tdb");
    ASSERT_GT(holder.pid(), 0);
    auto store = Store::open(folder.path());
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error().kind, FileErrorKind::Busy);
    EXPECT_EQ(store.error().title, "File In Use");
    EXPECT_NE(store.error().text.find("The Hand file is in use by process " +
                                      std::to_string(holder.pid())),
              std::string::npos)
        << store.error().text;
    EXPECT_NE(store.error().text.find("not damaged"), std::string::npos);
}

TEST_F(StoreSafetyTest, AnInterruptedWriteIsRolledBackAndLeavesNothingBehind) {
    { LockHolder killed(folder / "Hand.tdb", true); }
    ASSERT_TRUE(std::filesystem::exists(folder / "Hand.tdb-journal"));
    // A killed Freshen's copy, with its journal.
    std::ofstream(folder / "Hand.tdb.new") << "half a copy";
    std::ofstream(folder / "Hand.tdb.new-journal") << "journal";

    FileMaintenance maintenance(folder.path());
    auto info = maintenance.info(DataFile::Hand);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value().records, "24") << info.value().diskName;

    auto store = Store::open(folder.path());
    ASSERT_TRUE(store.ok());
    EXPECT_TRUE(store.value()->damagedFiles().empty());
    EXPECT_EQ(store.value()->hands().count(), 24);
    EXPECT_FALSE(std::filesystem::exists(folder / "Hand.tdb.new"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Hand.tdb.new-journal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Hand.tdb-journal"));
}

TEST_F(StoreSafetyTest, AFileOfANewerLayoutIsRefusedAndLeftAsItIs) {
    {
        Database db(folder / "Hand.tdb");
        db.execute("PRAGMA user_version = 9; ALTER TABLE Hand ADD COLUMN scores TEXT");
    }
    std::string before = testing::FileDamage::contents(folder / "Hand.tdb");
    auto store = Store::open(folder.path());
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error().kind, FileErrorKind::NewerLayout);
    EXPECT_NE(store.error().text.find("The Hand file was written by a newer version of the "
                                      "program (layout 9; this version knows layout 3)"),
              std::string::npos)
        << store.error().text;

    FileMaintenance maintenance(folder.path());
    for (auto action : {MaintenanceAction::Freshen, MaintenanceAction::Fix}) {
        SCOPED_TRACE(FileMaintenance::actionName(action));
        auto refused = maintenance.run(action, DataFile::Hand);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().kind, FileErrorKind::NewerLayout);
        EXPECT_EQ(refused.error().text, store.error().text);
        EXPECT_EQ(testing::FileDamage::contents(folder / "Hand.tdb"), before);
        EXPECT_TRUE(maintenance.damagedCopies(DataFile::Hand).empty());
    }
}

TEST_F(StoreSafetyTest, FreshenAndFixKeepTheOtherTablesOfAFile) {
    {
        Database hand(folder / "Hand.tdb");
        hand.execute(
            "CREATE TABLE Notes (event INTEGER, text TEXT, PRIMARY KEY (event));"
            "INSERT INTO Notes VALUES (1, 'Seeded by hand');"
            "INSERT INTO LostBoards VALUES (2, 5);");
    }
    FileMaintenance maintenance(folder.path());
    for (auto action : {MaintenanceAction::Freshen, MaintenanceAction::Fix}) {
        ASSERT_TRUE(maintenance.run(action, DataFile::Hand).ok());
        Database hand(folder / "Hand.tdb", Database::Mode::ReadOnly);
        EXPECT_EQ(hand.scalar("SELECT count(*) FROM Notes WHERE text = 'Seeded by hand'"), 1)
            << FileMaintenance::actionName(action);
        EXPECT_EQ(hand.scalar("SELECT count(*) FROM LostBoards WHERE event = 2 AND number = 5"), 1)
            << FileMaintenance::actionName(action);
        EXPECT_EQ(hand.scalar("SELECT count(*) FROM Hand"), 24);
    }
}

TEST_F(StoreSafetyTest, ReleaseNeedsExclusiveUse) {
    auto store = Store::open(folder.path());
    FileMaintenance maintenance(folder.path());
    auto refused = maintenance.release(DataFile::Hand);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().title, "File Access Error");
    store.value().reset();
    EXPECT_EQ(maintenance.release(DataFile::Hand).value().records, "24");
}

}  // namespace
}  // namespace tarvo
