#include <gtest/gtest.h>

#include "data/FileMaintenance.h"
#include "data/IniFile.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};
    Preferences preferences{paths};
};

TEST_F(PreferencesTest, TheTwoMerixdFilesStayDistinct) {
    ASSERT_TRUE(preferences.setTransferFolder("/srv/deals/").ok());
    ASSERT_TRUE(preferences.setEnterTab(true).ok());
    ASSERT_TRUE(preferences.setStoredVersion("Version 2.40").ok());
    EXPECT_EQ(IniFile::read(folder / "config" / "MerixD.ini", "Preferences", "Tfile"),
              "/srv/deals/");
    EXPECT_EQ(IniFile::read(folder / "MERIXD.ini", "Preferences", "Tfile"), "");
    EXPECT_TRUE(preferences.enterTab());
    EXPECT_FALSE(preferences.enterTabAtStart());  // the data folder's copy is never written
    EXPECT_FALSE(preferences.setTransferFolder(std::string(64, 'x')).ok());
    EXPECT_EQ(preferences.transferFolder(), "/srv/deals/");
}

TEST_F(PreferencesTest, FilterPlacementAndCalendarEntriesRoundTrip) {
    ASSERT_TRUE(preferences.setCategoryFilter({6, "Monday Nights   "}).ok());
    EXPECT_EQ(preferences.categoryFilter().category, 6);
    EXPECT_EQ(preferences.categoryFilter().description, "Monday Nights");

    ASSERT_TRUE(preferences.setPlacement("BrowseEvents", {true, 10, 20, 640, 480}).ok());
    WindowPlacement p = preferences.placement("browseevents");
    EXPECT_TRUE(p.maximize);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(preferences.placement("Other").width, 0);

    IniFile::write(folder / "KALENDO.INI", "Options", "CAL3", "~Help3").ok();
    ASSERT_TRUE(preferences.clearCalendarStyles(folder.path().string() + "/").ok());
    EXPECT_EQ(IniFile::read(folder / "KALENDO.INI", "Options", "CAL3", "unset"), "");
    EXPECT_EQ(IniFile::read(folder / "KALENDO.INI", "Options", "CAL10", "unset"), "");
}

TEST(AppContextTest, TheStoreClosesWhenItsLastUserLeaves) {
    testing::TempFolder folder;
    AppContext context(AppPaths{folder.path(), folder / "config"});
    ASSERT_TRUE(context.openStore().ok());
    ASSERT_TRUE(context.openStore().ok());
    FileMaintenance maintenance(folder.path());
    context.releaseStore();
    EXPECT_FALSE(maintenance.pack(DataFile::Hand).ok());  // one user still has it
    context.releaseStore();
    EXPECT_FALSE(context.storeOpen());
    EXPECT_TRUE(maintenance.pack(DataFile::Hand).ok());
}

}  // namespace
}  // namespace tarvo
