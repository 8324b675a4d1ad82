#include <gtest/gtest.h>

#include <fstream>

#include "data/Database.h"
#include "data/IniFile.h"
#include "shell/AppContext.h"
#include "shell/Startup.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class StartupTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};

    StartupReport start(AppContext& context) {
        auto report = Startup(context).run();
        EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.error().text);
        return report.ok() ? report.value() : StartupReport{};
    }
};

TEST_F(StartupTest, FirstStartFillsDefaultsAndASecondStartChangesNothing) {
    AppContext context(paths);
    StartupReport first = start(context);
    EXPECT_TRUE(first.upgraded);
    Store& store = *context.store().value();
    auto categories = store.categories().byId();
    ASSERT_EQ(categories.size(), 10u);
    EXPECT_EQ(categories.front().description, "Imported");
    EXPECT_EQ(categories[2].description, "Tournaments - Open");
    EXPECT_EQ(categories.back().id, 10);
    EXPECT_EQ(categories.back().description, "Friday Nights");
    auto labels = store.labels().all();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].labelType, "4x2");
    EXPECT_EQ(labels[0].pageHeight.toString(), "297.00");
    EXPECT_EQ(labels[0].leftMargin.toString(), "22.00");
    EXPECT_EQ(labels[0].fontSize, 12);
    EXPECT_FALSE(store.config().fetch().has_value());  // made by the settings window
    EXPECT_EQ(IniFile::read(paths.workingIni(), "General", "Version"), "Version 2.40");

    AppContext again(paths);
    StartupReport second = start(again);
    EXPECT_FALSE(second.upgraded);
    EXPECT_EQ(again.store().value()->categories().count(), 10);
    EXPECT_EQ(again.store().value()->labels().count(), 1);
}

TEST_F(StartupTest, AMissingVersionRunsOneUpgradeThatKeepsEveryRecord) {
    {
        AppContext context(paths);
        start(context);
        Event event;
        event.name = "Kept";
        event.category = 2;
        ASSERT_TRUE(context.store().value()->events().insert(event).ok());
        ASSERT_TRUE(context.store().value()->categories().remove(10).ok());
    }
    IniFile ini = IniFile::load(paths.workingIni());
    ini.remove("General", "Version");
    ASSERT_TRUE(ini.save().ok());

    AppContext upgrading(paths);
    EXPECT_TRUE(start(upgrading).upgraded);
    Store& store = *upgrading.store().value();
    EXPECT_EQ(store.events().fetch(1)->name, "Kept");
    EXPECT_EQ(store.categories().count(), 9);  // not refilled: the file was not empty

    AppContext after(paths);
    EXPECT_FALSE(start(after).upgraded);
}

TEST_F(StartupTest, AFileOfAnOlderLayoutIsBroughtToTheCurrentOne) {
    {
        AppContext context(paths);
        start(context);
    }
    {
        Database labels(folder / "Labels.tdb");
        labels.execute("PRAGMA user_version = 1");
    }
    AppContext context(paths);
    start(context);
    context.closeStore();
    Database labels(folder / "Labels.tdb", Database::Mode::ReadOnly);
    EXPECT_EQ(labels.scalar("PRAGMA user_version"), 2);
    EXPECT_EQ(labels.scalar("SELECT count(*) FROM Labels"), 1);
}

TEST_F(StartupTest, ADamagedFileIsRecordedForTheFileManager) {
    {
        AppContext context(paths);
        start(context);
    }
    std::ofstream(folder / "Hand.tdb", std::ios::trunc) << std::string(2048, '#');
    AppContext context(paths);
    StartupReport report = start(context);
    ASSERT_EQ(report.damagedFiles.size(), 1u);
    EXPECT_EQ(report.damagedFiles[0], DataFile::Hand);
    Startup startup(context);
    EXPECT_EQ(startup.badFile(), "Hand");
    ASSERT_TRUE(startup.clearBadFile().ok());
    EXPECT_EQ(startup.badFile(), "");
}

}  // namespace
}  // namespace tarvo
