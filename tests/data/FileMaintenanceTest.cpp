#include <gtest/gtest.h>

#include <fstream>

#include "data/FileMaintenance.h"
#include "data/Store.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class FileMaintenanceTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    FileMaintenance maintenance{folder.path()};

    void SetUp() override {
        auto store = Store::open(folder.path());
        ASSERT_TRUE(store.ok());
        for (int i = 1; i <= 5; ++i) {
            Event event;
            event.name = "Event " + std::to_string(i);
            event.category = 1;
            ASSERT_TRUE(store.value()->events().insert(event).ok());
        }
        ASSERT_TRUE(store.value()->events().remove(2).ok());
    }

    std::unique_ptr<Store> reopen() {
        auto store = Store::open(folder.path());
        EXPECT_TRUE(store.ok());
        return std::move(store).value();
    }
};

TEST_F(FileMaintenanceTest, EveryActionKeepsTheRecords) {
    for (auto action :
         {MaintenanceAction::Build, MaintenanceAction::Pack, MaintenanceAction::Release,
          MaintenanceAction::Freshen, MaintenanceAction::Info, MaintenanceAction::Create,
          MaintenanceAction::Fix}) {
        auto row = maintenance.run(action, DataFile::Events);
        ASSERT_TRUE(row.ok()) << FileMaintenance::actionName(action) << ": " << row.error().text;
        EXPECT_EQ(row.value().records, "4") << FileMaintenance::actionName(action);
        EXPECT_EQ(row.value().diskName, (folder / "Events.tdb").string());
    }
    auto store = reopen();
    EXPECT_EQ(store->events().fetch(5)->name, "Event 5");
    // Keys still work after the copies.
    Event clash;
    clash.name = "EVENT 5";
    EXPECT_EQ(store->events().insert(clash).error().kind, FileErrorKind::DuplicateKey);
}

TEST_F(FileMaintenanceTest, ExclusiveActionsFailWhileAnotherUserHasTheFileOpen) {
    auto store = reopen();
    for (auto action : {MaintenanceAction::Build, MaintenanceAction::Pack, MaintenanceAction::Fix,
                        MaintenanceAction::Freshen}) {
        auto refused = maintenance.run(action, DataFile::Events);
        ASSERT_FALSE(refused.ok()) << FileMaintenance::actionName(action);
        EXPECT_EQ(refused.error().title, "File Access Error");
        EXPECT_EQ(refused.error().text.rfind("This option requires exclusive file access.|Please "
                                             "ensure no other users are in the system. |An error "
                                             "occured trying to open the file : Error ",
                                             0),
                  0u);
    }
    // Reading needs no exclusive use.
    EXPECT_EQ(maintenance.info(DataFile::Events).value().records, "4");
    EXPECT_EQ(store->events().count(), 4);
}

TEST_F(FileMaintenanceTest, CreateRecreatesADeletedFileEmpty) {
    std::filesystem::remove(folder / "Hand.tdb");
    auto info = maintenance.info(DataFile::Hand).value();
    EXPECT_EQ(info.records, "!");
    EXPECT_EQ(info.diskName, "Error 2 : File Not Found");
    // Build, Pack and Release skip a missing file.
    EXPECT_EQ(maintenance.build(DataFile::Hand).value().records, "?");
    EXPECT_FALSE(std::filesystem::exists(folder / "Hand.tdb"));

    auto created = maintenance.create(DataFile::Hand).value();
    EXPECT_EQ(created.records, "0");
    EXPECT_EQ(reopen()->hands().count(), 0);
}

TEST_F(FileMaintenanceTest, FixRecoversADamagedFileAndKeepsTheOriginal) {
    // Overwrite the end of page 2, where the table's records lie; the header stays readable.
    auto path = folder / "Events.tdb";
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(2 * 4096 - 512);
        std::string garbage(512, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    auto fixed = maintenance.fix(DataFile::Events);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    EXPECT_FALSE(maintenance.damagedCopies(DataFile::Events).empty());
    auto store = reopen();
    EXPECT_TRUE(store->damagedFiles().empty());
    EXPECT_EQ(std::to_string(store->events().count()), fixed.value().records);
}

TEST_F(FileMaintenanceTest, FixOfAFileThatIsNoDatabaseLeavesAnEmptyWorkingFile) {
    std::ofstream(folder / "Labels.tdb", std::ios::trunc) << std::string(4096, 'x');
    EXPECT_FALSE(reopen()->damagedFiles().empty());
    auto fixed = maintenance.fix(DataFile::Labels);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    EXPECT_EQ(fixed.value().records, "0");
    auto store = reopen();
    EXPECT_TRUE(store->damagedFiles().empty());
    EXPECT_TRUE(store->labels().insert(LabelLayout{}).ok());
}

}  // namespace
}  // namespace tarvo
