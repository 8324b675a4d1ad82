#include <gtest/gtest.h>

#include "shell/AppContext.h"
#include "shell/PlacementRule.h"
#include "shell/Startup.h"
#include "shell/TransferFolder.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

TEST(PlacementRuleTest, NothingIsRestoredUntilASizeWasSavedAndWindowsStayReachable) {
    const PlacementRule::Area screen{0, 0, 1280, 1024};
    EXPECT_FALSE(PlacementRule::restored({}, screen).has_value());
    EXPECT_FALSE(PlacementRule::restored({false, 40, 50, 0, 300}, screen).has_value());
    auto maximised = PlacementRule::restored({true, 0, 0, 0, 0}, screen);
    ASSERT_TRUE(maximised.has_value());
    EXPECT_TRUE(maximised->maximize);

    auto same = PlacementRule::restored({false, 100, 80, 640, 480}, screen);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->x, 100);
    EXPECT_EQ(same->y, 80);
    EXPECT_EQ(same->width, 640);

    // Left on a larger screen, or edited by hand: moved and cut back inside.
    auto off = PlacementRule::restored({false, 2500, -300, 3000, 900}, screen);
    ASSERT_TRUE(off.has_value());
    EXPECT_EQ(off->width, 1280);
    EXPECT_EQ(off->height, 900);
    EXPECT_EQ(off->x, 0);
    EXPECT_EQ(off->y, 0);
    auto tiny = PlacementRule::restored({false, 1270, 1020, 5, 5}, screen);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_GE(tiny->width, 80);
    EXPECT_LE(tiny->x + tiny->width, 1280);
    EXPECT_LE(tiny->y + tiny->height, 1024);
}

TEST(TransferFolderRuleTest, AFolderKeepsOneClosingSeparatorAndNewFoldersAreChecked) {
    EXPECT_EQ(TransferFolder::withSeparator("/home/club/deals"), "/home/club/deals/");
    EXPECT_EQ(TransferFolder::withSeparator("/home/club/deals/"), "/home/club/deals/");
    EXPECT_EQ(TransferFolder::withSeparator("C:\\DEALS\\"), "C:\\DEALS\\");
    EXPECT_EQ(TransferFolder::withSeparator(""), "");

    testing::TempFolder folder;
    std::string base = folder.path().string();
    auto made = TransferFolder::makeNewFolder(base, "  Week12 ");
    ASSERT_TRUE(made.ok()) << made.error().text;
    EXPECT_EQ(made.value(), base + "/Week12/");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Week12"));
    // Again: the folder is there already, which is fine.
    EXPECT_TRUE(TransferFolder::makeNewFolder(base + "/", "Week12").ok());

    for (const char* bad : {"", "   ", "a/b", "..", "NineChars"})
        EXPECT_FALSE(TransferFolder::makeNewFolder(base, bad).ok()) << bad;
    std::string deep = base + "/" + std::string(63 - base.size() - 4, 'x');
    auto tooLong = TransferFolder::makeNewFolder(deep, "abcdefg");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_NE(tooLong.error().text.find("63"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(deep + "/abcdefg"));
}

TEST(CreditLineTest, TheCreditLineFitsItsFiftyCharacters) {
    testing::TempFolder folder;
    AppContext context(AppPaths{folder.path(), folder / "config"});
    ASSERT_TRUE(Startup(context).run().ok());
    EXPECT_FALSE(context.merixDetails.empty());
    EXPECT_LE(context.merixDetails.size(), 50u);
}

}  // namespace
}  // namespace tarvo
