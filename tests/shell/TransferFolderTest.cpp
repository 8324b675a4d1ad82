#include <gtest/gtest.h>

#include <fstream>

#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/ExportRecord.h"
#include "shell/Preferences.h"
#include "shell/TransferFolder.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class TransferFolderTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};
    AppContext context{paths};
};

TEST_F(TransferFolderTest, AChosenFolderGetsOneClosingSeparatorAndIsWrittenToTheIni) {
    TransferFolder transfer(context);
    ASSERT_TRUE(transfer.choose((folder / "deals").string()).ok());
    EXPECT_EQ(transfer.current(), (folder / "deals").string() + "/");
    EXPECT_EQ(Preferences(paths).transferFolder(), transfer.current());

    ASSERT_TRUE(transfer.choose("C:\\DEALS\\").ok());
    EXPECT_EQ(transfer.current(), "C:\\DEALS\\");
    ASSERT_TRUE(transfer.choose("/srv/deals/").ok());
    EXPECT_EQ(Preferences(paths).transferFolder(), "/srv/deals/");
}

TEST_F(TransferFolderTest, AFolderTooLongForTheSettingIsRefusedAndTheOldOneKept) {
    TransferFolder transfer(context);
    ASSERT_TRUE(transfer.choose("/srv/deals").ok());
    auto refused = transfer.choose("/" + std::string(63, 'x'));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(transfer.current(), "/srv/deals/");
    EXPECT_EQ(Preferences(paths).transferFolder(), "/srv/deals/");
}

TEST_F(TransferFolderTest, ANewSubFolderIsMadeUnderTheCurrentOneAndBecomesCurrent) {
    TransferFolder transfer(context);
    ASSERT_TRUE(transfer.choose(folder.path().string()).ok());
    ASSERT_TRUE(transfer.createSubFolder("Week12").ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Week12"));
    EXPECT_EQ(transfer.current(), (folder / "Week12").string() + "/");
    EXPECT_EQ(Preferences(paths).transferFolder(), transfer.current());
}

TEST_F(TransferFolderTest, BadSubFolderNamesAreRefusedWithoutTouchingTheSetting) {
    TransferFolder transfer(context);
    ASSERT_TRUE(transfer.choose(folder.path().string()).ok());
    const std::string before = transfer.current();
    for (const char* name : {"", "   ", "..", "a/b", "NINECHARS"}) {
        EXPECT_FALSE(transfer.createSubFolder(name).ok()) << '"' << name << '"';
        EXPECT_EQ(transfer.current(), before);
    }
    // Nor one whose full name would not fit the setting.
    ASSERT_TRUE(transfer.choose("/" + std::string(60, 'd')).ok());
    EXPECT_FALSE(transfer.createSubFolder("sub").ok());
    // A folder that cannot be made (its parent is a file) is reported, not taken.
    std::ofstream(folder / "plain") << "x";
    ASSERT_TRUE(transfer.choose((folder / "plain").string()).ok());
    EXPECT_FALSE(transfer.createSubFolder("sub").ok());
    EXPECT_EQ(transfer.current(), (folder / "plain").string() + "/");
}

TEST_F(TransferFolderTest, FilesGoToTheSettingWithoutItsSeparatorOrTheFallback) {
    EXPECT_EQ(TransferFolder::resolved("", "/work"), "/work");
    EXPECT_EQ(TransferFolder::resolved("   ", "/work"), "/work");
    EXPECT_EQ(TransferFolder::resolved("/srv/deals/", "/work"), "/srv/deals");
    EXPECT_EQ(TransferFolder::resolved("/", "/work"), "/");
}

TEST_F(TransferFolderTest, TheExportNameIsBuiltWithoutStoringIt) {
    auto opened = Store::open(folder.path());
    ASSERT_TRUE(opened.ok());
    Store& store = *opened.value();
    Event event;
    event.name = "Club Night 3";
    event.category = 1;
    event.fileName = "Old";
    const std::int32_t number = store.events().insert(event).value().event;

    EXPECT_EQ(exportNameFor(store, number, "").value(), "ClubNigh");
    EXPECT_EQ(exportNameFor(store, number, "9X.Y").value(), "AX");
    EXPECT_EQ(store.events().fetch(number)->fileName, "Old");
    EXPECT_FALSE(exportNameFor(store, number + 1, "").ok());
}

}  // namespace
}  // namespace tarvo
