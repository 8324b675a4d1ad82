#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "data/IniFile.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "tests/support/TempFolder.h"
#include "ui/PlacementKeeper.h"

namespace tarvo::ui {
namespace {

class PlacementKeeperTest : public ::testing::Test {
  protected:
    tarvo::testing::TempFolder folder;
    AppPaths paths{folder.path(), folder.path()};
    Preferences preferences{paths};
};

TEST_F(PlacementKeeperTest, ANamedDialogComesBackWhereItWasLeft) {
    PlacementKeeper keeper(preferences);
    qApp->installEventFilter(&keeper);
    {
        QDialog dialog;
        dialog.setObjectName("UpdateConfig");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.setGeometry(130, 90, 410, 320);
        QApplication::processEvents();
        dialog.accept();  // hides without a close event
    }
    const auto ini = paths.placementIni();
    EXPECT_EQ(IniFile::read(ini, "UpdateConfig", "Width"), "410");
    EXPECT_EQ(IniFile::read(ini, "UpdateConfig", "Height"), "320");
    EXPECT_EQ(IniFile::read(ini, "UpdateConfig", "Maximize"), "0");

    QDialog again;
    again.setObjectName("UpdateConfig");
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(410, 320));
    EXPECT_EQ(again.geometry().topLeft(), QPoint(130, 90));

    QDialog other;
    other.setObjectName("AboutBox");
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_EQ(other.size(), QSize(200, 100)) << "nothing remembered for this one yet";
    qApp->removeEventFilter(&keeper);
}

TEST_F(PlacementKeeperTest, ADialogReopenedAgainAndAgainStaysWhereItWasLeft) {
    PlacementKeeper keeper(preferences);
    qApp->installEventFilter(&keeper);
    QRect first;
    for (int round = 0; round < 5; ++round) {
        QDialog dialog;
        dialog.setObjectName("EventDate");
        if (round == 0)
            dialog.setGeometry(200, 150, 300, 180);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QApplication::processEvents();
        if (round == 0)
            first = dialog.geometry();
        EXPECT_EQ(dialog.geometry(), first) << "reopened " << round << " times";
        dialog.accept();
    }
    // A frame around the window is left out of what is kept.
    EXPECT_EQ(IniFile::read(paths.placementIni(), "EventDate", "YPos"), std::to_string(first.y()));
    qApp->removeEventFilter(&keeper);
}

TEST_F(PlacementKeeperTest, AChildWindowIsKeptInsideItsAreaAndRemembersMaximized) {
    PlacementKeeper keeper(preferences);
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // Saved on a bigger screen: the window is brought back inside the area.
    ASSERT_TRUE(preferences.setPlacement("BrowseEvents", {false, 700, 500, 300, 200}));
    auto* child = new QWidget;
    QMdiSubWindow* sub = area.addSubWindow(child);
    keeper.track(sub, "BrowseEvents");
    sub->show();
    QRect inside = area.viewport()->rect();
    EXPECT_TRUE(inside.contains(sub->geometry()))
        << sub->geometry().x() << "," << sub->geometry().y();
    EXPECT_EQ(sub->size(), QSize(300, 200));

    sub->showMaximized();
    sub->close();
    EXPECT_EQ(IniFile::read(paths.placementIni(), "BrowseEvents", "Maximize"), "1");
    EXPECT_EQ(preferences.placement("BrowseEvents").width, 300) << "the size it returns to is kept";

    auto* again = area.addSubWindow(new QWidget);
    keeper.track(again, "BrowseEvents");
    again->show();
    EXPECT_TRUE(again->isMaximized());
}

}  // namespace
}  // namespace tarvo::ui
