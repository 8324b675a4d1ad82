/*
 * Drives the main frame window through Qt's test helpers and checks what it shows, what it opens
 * and what it stores. A fixture builds each frame over a temporary folder with its own context,
 * preferences, placement keeper and key handler, so every test starts with no stored settings.
 * Tests reach commands through the frame's actions by object name and find the windows those
 * commands open by object name too. Stored values are read back through fresh Preferences or
 * DataFolder calls on the config folder, which is how a later start would see them. Dialog and
 * message-box seams supply scripted answers where a test needs a user's choice.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "shell/AppContext.h"
#include "shell/DataFolder.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "shell/windows/UpdateConfig.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/SplashWindow.h"
#include "tests/support/TempFolder.h"
#include "ui/Dialogs.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"
#include "ui/PlacementKeeper.h"

namespace tarvo {
namespace {

class MainFrameTest : public ::testing::Test {
  protected:
    // Shows the frame and waits until it is exposed, because later steps click and focus widgets
    // that need a mapped window; a failed wait is recorded, but the frame is still returned. With
    // the default empty windows, no command has a window factory supplied.
    std::unique_ptr<MainFrame> makeFrame(FrameWindows windows = {}) {
        auto frame = std::make_unique<MainFrame>(context, std::move(windows), placements, keys);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }
    // Matches the menu on its full text, including the & marker, and skips separators; a menu name
    // that matches nothing gives an empty list.
    QStringList menuItems(MainFrame& frame, const QString& menu) {
        QStringList items;
        for (QAction* top : frame.menuBar()->actions())
            if (top->text() == menu)
                for (QAction* item : top->menu()->actions())
                    if (!item->isSeparator())
                        items << item->text();
        return items;
    }

    // Members initialize in declaration order, so the folder exists before the context takes its
    // path, and preferences and placements are then built from that context in turn.
    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    Preferences preferences{context.paths()};
    ui::PlacementKeeper placements{preferences};
    ui::KeyHandler keys;
};

TEST_F(MainFrameTest, PrintSetupKeepsThePrinterAndPaperForEveryReportAndOpensOnThem) {
    auto frame = makeFrame();
    // Polls until the dialog named PrintSetup exists and is visible, since it may appear only
    // after the trigger returns; on timeout the wait fails and null can be returned.
    const auto openSetup = [&frame]() -> QDialog* {
        frame->action("PrintSetup")->trigger();
        QDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialog = frame->findChild<QDialog*>("PrintSetup");
            return dialog && dialog->isVisible();
        }));
        return dialog;
    };
    // Finds the combo by accessible name; a miss records a failure and returns null, which the
    // callers' ASSERT_NE then stops on.
    const auto combo = [](QDialog& dialog, const QString& name) -> QComboBox* {
        for (auto* box : dialog.findChildren<QComboBox*>())
            if (box->accessibleName() == name)
                return box;
        ADD_FAILURE() << "no " << name.toStdString();
        return nullptr;
    };
    // Each pass stores a different paper, so the second pass shows that the stored setting is
    // overwritten rather than kept from the first.
    for (const QString paper : {"Letter", "A4"}) {
        QDialog* dialog = openSetup();
        ASSERT_NE(dialog, nullptr);
        QComboBox* papers = combo(*dialog, "Paper");
        ASSERT_NE(papers, nullptr);
        papers->setFocus();
        // Chosen from the keyboard, as a director does.
        const int index = papers->findData(paper);
        ASSERT_GE(index, 0) << paper.toStdString();
        // Steps one row per key press toward the target; the ASSERT ends the test if a key press
        // fails to move the index, which would otherwise loop forever.
        while (papers->currentIndex() != index) {
            const int before = papers->currentIndex();
            QTest::keyClick(papers, papers->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(papers->currentIndex(), before);
        }
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Waits for the dialog to be gone, so the reads below happen after Ok has finished storing
        // the choice.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->findChild<QDialog*>("PrintSetup"); }));
        // A new Preferences is built for each read, so this checks what is on disk rather than the
        // fixture's copy.
        EXPECT_EQ(Preferences(context.paths()).printer().paper, paper.toStdString());
        EXPECT_EQ(Preferences(context.paths()).printer().printer, "") << "the system's default";
    }
    // The next start opens the setup on the stored setting; Cancel keeps it.
    frame.reset();
    // Stores Legal with an empty printer while no frame exists, so the new frame can learn it only
    // from the stored settings.
    ASSERT_TRUE(Preferences(context.paths()).setPrinter({"", "Legal"}).ok());
    frame = makeFrame();
    QDialog* dialog = openSetup();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(combo(*dialog, "Paper")->currentData().toString(), "Legal");
    EXPECT_EQ(combo(*dialog, "Printer")->currentData().toString(), "");
    // A5 is picked but never confirmed; reject must leave the stored Legal untouched.
    combo(*dialog, "Paper")->setCurrentIndex(combo(*dialog, "Paper")->findData("A5"));
    dialog->reject();
    EXPECT_EQ(Preferences(context.paths()).printer().paper, "Legal");
}

TEST_F(MainFrameTest, TheFrameOpensWithItsTitleMenusHintsToolbarAndSevenPanels) {
    auto frame = makeFrame();
    EXPECT_EQ(frame->windowTitle(), "Merix Card Dealer.  V2.10L");
    EXPECT_EQ(frame->objectName(), "Main");
    QStringList menus;
    for (QAction* top : frame->menuBar()->actions())
        menus << top->text();
    EXPECT_EQ(menus, QStringList({"&File", "&View", "&Maintenance", "&Help"}));
    EXPECT_EQ(menuItems(*frame, "&File"),
              QStringList({"&Open Data Folder\u2026", "&Print Setup ...", "E&xit"}));
    EXPECT_EQ(menuItems(*frame, "&View"), QStringList({"Select Event"}));
    EXPECT_EQ(menuItems(*frame, "&Maintenance"),
              QStringList({"&Categories", "&Default Settings", "&Labels", "&File Manager"}));
    EXPECT_EQ(menuItems(*frame, "&Help"), QStringList({"&Contents", "&About"}));
    EXPECT_EQ(frame->action("PrintSetup")->statusTip(), "Setup printer");
    EXPECT_EQ(frame->action("Exit")->statusTip(), "Exit this application");

    QToolBar* bar = frame->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(bar, nullptr);
    QStringList tips;
    QStringList keysText;
    // Separators are skipped so that the tips and shortcut lists line up one-to-one with the four
    // buttons; portable text gives the shortcuts as "Alt+X" whatever the locale.
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        tips << a->statusTip();
        keysText << a->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(tips,
              QStringList({"Exit this Program", "Events", "Default Settings", "Label SetUp"}));
    EXPECT_EQ(keysText, QStringList({"Alt+X", "Alt+E", "Alt+D", "Alt+L"}));

    // Date as month name, day and four-digit year; time as hours:minutes with AM/PM.
    EXPECT_TRUE(
        QRegularExpression("^[A-Z][a-z]+ \\d{1,2}, \\d{4}$").match(frame->panelText(1)).hasMatch())
        << frame->panelText(1).toStdString();
    EXPECT_TRUE(
        QRegularExpression("^\\d{1,2}:\\d{2} (AM|PM)$").match(frame->panelText(2)).hasMatch())
        << frame->panelText(2).toStdString();
    int panels = 0;
    // Counts the labels named Panel1 to Panel7; asking panelText for an eighth panel must give
    // empty text.
    for (int i = 1; i <= 7; ++i)
        panels += frame->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i)) != nullptr;
    EXPECT_EQ(panels, 7);
    EXPECT_TRUE(frame->panelText(8).isEmpty());
}

TEST_F(MainFrameTest, CommandsWithoutTheirWindowAreDisabledAndSaySoAndOthersOpenWithoutWaiting) {
    int opened = 0;
    FrameWindows windows;
    // The factory counts its calls and returns a new named widget each time, so the test can tell
    // how many browsers opened and find them in the MDI area.
    windows.browseEvents = [&](QWidget*) -> QWidget* {
        ++opened;
        auto* browser = new QWidget;
        browser->setObjectName("BrowseEvents");
        return browser;
    };
    auto frame = makeFrame(windows);
    // Only browseEvents is supplied, so the categories and labels commands have no window and must
    // show as disabled, with the later-version tip.
    EXPECT_FALSE(frame->action("Categories")->isEnabled());
    EXPECT_EQ(frame->action("Categories")->toolTip(), "Comes in a later version");
    EXPECT_FALSE(frame->action("Labels")->isEnabled());
    EXPECT_FALSE(frame->action("ToolLabels")->isEnabled());
    EXPECT_TRUE(frame->action("ToolLabels")->toolTip().contains("Comes in a later version"));

    // Menu and toolbar open the same browser, and several may be open at once.
    frame->showSplash();
    ASSERT_NE(frame->splash(), nullptr);
    // A QPointer turns null once the splash is deleted, which is how the test sees that it closed.
    QPointer<SplashWindow> splash = frame->splash();
    frame->action("SelectEvent")->trigger();
    frame->action("ToolEvents")->trigger();
    EXPECT_EQ(opened, 2);
    QStringList children;
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        children << sub->widget()->objectName();
    EXPECT_EQ(children, QStringList({"BrowseEvents", "BrowseEvents"}));
    // processEvents alone does not run deferred deletes, so they are flushed explicitly before the
    // splash pointer is checked.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the first command closes the splash window";
    // The toolbar keeps its keys while a child window is active.
    ASSERT_NE(frame->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(frame->action("ToolExit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    // Closes both browsers so that the file-manager count below sees only its own subwindows.
    frame->mdiArea()->closeAllSubWindows();

    // The settings and the file manager are the frame's own; a second command raises them.
    frame->action("DefaultSettings")->trigger();
    frame->action("ToolSettings")->trigger();
    // One trigger comes from the menu and one from the toolbar; together they must leave a single
    // UpdateConfig dialog.
    EXPECT_EQ(frame->findChildren<QDialog*>("UpdateConfig").size(), 1);
    frame->action("FileManager")->trigger();
    frame->action("FileManager")->trigger();
    int managers = 0;
    // Two FileManager triggers must leave one subwindow whose widget is named RuntimeFileManager.
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        managers += sub->widget()->objectName() == "RuntimeFileManager";
    EXPECT_EQ(managers, 1);
    frame->action("About")->trigger();
    auto* about = frame->findChild<QDialog*>("AboutBox");
    ASSERT_NE(about, nullptr);
    QPushButton* ok = about->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    frame->close();
}

TEST_F(MainFrameTest, TheSplashWindowClosesItselfAfterASecondOrOnAClick) {
    auto frame = makeFrame();
    frame->showSplash();
    QPointer<SplashWindow> first = frame->splash();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "SplishSplash");
    // The click closes the first splash; flushing deferred deletes lets the pointer go null before
    // it is checked.
    QTest::mouseClick(first, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    frame->showSplash();
    QPointer<SplashWindow> second = frame->splash();
    // The second splash is not touched; it gets up to 3000 ms to close itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 3000));
}

TEST_F(MainFrameTest, ClosingTheFrameRemembersWhereItsWindowsWere) {
    {
        // The first frame lives only inside this block, so it has been closed and destroyed before
        // the stored placements are read below.
        auto frame = makeFrame();
        frame->action("FileManager")->trigger();
        QMdiSubWindow* sub = frame->mdiArea()->subWindowList().front();
        sub->setGeometry(20, 30, 500, 260);
        frame->resize(900, 700);
        frame->close();
    }
    // Placements are keyed by each window's object name and read through the fixture's
    // preferences.
    EXPECT_EQ(preferences.placement("RuntimeFileManager").width, 500);
    EXPECT_EQ(preferences.placement("Main").width, 900);
    auto frame = makeFrame();
    frame->action("FileManager")->trigger();
    QMdiSubWindow* sub = frame->mdiArea()->subWindowList().front();
    // The reopened file manager must come back at the stored position and size, 20,30 and 500x260.
    EXPECT_EQ(sub->geometry(), QRect(20, 30, 500, 260));
}

TEST_F(MainFrameTest, OpenDataFolderClosesTheFrameForTheChosenFolderAndRemembersIt) {
    // While these seams live, folder dialogs and message boxes return the scripted answers and
    // record what they were shown.
    ui::DialogSeam dialogs;
    ui::MessageBoxSeam boxes;
    const auto trigger = [](MainFrame& frame) {
        frame.action("OpenDataFolder")->trigger();
        // Lets any work posted by the action run before the checks.
        QApplication::processEvents();
    };
    auto frame = makeFrame();
    // A nullopt answer is a cancelled dialog: the frame stays open and switchTo stays empty, while
    // the dialog must have started in the current data folder.
    dialogs.answerPath(std::nullopt);
    trigger(*frame);
    EXPECT_EQ(dialogs.lastFolder().toStdString(), folder.path().string());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->switchTo().empty());

    // A folder with no data files is asked about; No keeps the frame and makes nothing.
    const auto fresh = folder / "new club";
    dialogs.answerPath(QString::fromStdString(fresh.string()));
    // Answer 2 is No, and answer 1 below is Yes.
    boxes.answer(2);
    trigger(*frame);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Open Data Folder");
    // The expected text holds a literal | between its two sentences.
    EXPECT_EQ(boxes.shown()[0].text, "The folder " + fresh.string() +
                                         " holds no data files.|Start a new set of data files "
                                         "there?");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(std::filesystem::exists(fresh));

    // Yes: the folder is made, the frame closes for it, and the next start finds it.
    dialogs.answerPath(QString::fromStdString(fresh.string()));
    boxes.answer(1);
    trigger(*frame);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->switchTo(), fresh);
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_EQ(DataFolder::remembered(context.paths().configFolder), fresh);
    // Given some other folder, chooseDefault must still return the remembered one, so the next
    // start picks it up.
    EXPECT_EQ(DataFolder::chooseDefault(folder / "elsewhere", context.paths().configFolder), fresh);

    // A folder that holds data files opens without a question.
    const auto existing = folder / "existing";
    std::filesystem::create_directories(existing);
    // An empty Config.tdb is enough for the folder to count as holding data files.
    std::ofstream(existing / "Config.tdb") << "";
    // A second frame is made because the first one has already closed for its switch.
    auto second = makeFrame();
    dialogs.answerPath(QString::fromStdString(existing.string()));
    trigger(*second);
    // The count stays at two, one box for No and one for Yes, so no question was asked for this
    // folder.
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(second->switchTo(), existing);
    EXPECT_EQ(DataFolder::remembered(context.paths().configFolder), existing);
}

TEST_F(MainFrameTest, EnterAsTabSetInSettingsActsAtOnceMovesOverCheckBoxesAndSurvivesARestart) {
    std::filesystem::create_directories(context.paths().configFolder);
    // Startup creates the data files in the temporary folder; the store is then closed, leaving
    // the files for the windows opened next.
    auto started = Startup(context).run();
    ASSERT_TRUE(started.ok()) << started.error().text;
    context.closeStore();
    // Installed on the whole application so that the key handler sees Enter on every widget; it is
    // removed before the restart part.
    qApp->installEventFilter(&keys);
    auto frame = makeFrame();

    // Ticked and saved in the frame's settings window: in force at once.
    frame->action("DefaultSettings")->trigger();
    QPointer<UpdateConfig> opened = frame->findChild<UpdateConfig*>("UpdateConfig");
    ASSERT_TRUE(opened);
    opened->findChild<QCheckBox*>("EnterTab")->click();
    // save is called directly rather than through a button, and enterTab must already be on once
    // it returns.
    ASSERT_TRUE(opened->save());
    EXPECT_TRUE(keys.enterTab()) << "applied when the settings are saved";
    EXPECT_EQ(frame->panelText(6), "Enter = Tab");

    // Enter on a check box moves on and leaves it as it was; a push button still acts.
    UpdateConfig window(context, nullptr);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each check box is focused and sent Return: its state must stay as it was, focus must move
    // away and the window must stay open.
    for (const char* name : {"EnterTab", "AutoForward", "SmartSuitDisplay"}) {
        auto* check = window.findChild<QCheckBox*>(name);
        ASSERT_TRUE(check) << name;
        check->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), check) << name;
        const bool before = check->isChecked();
        QTest::keyClick(check, Qt::Key_Return);
        EXPECT_EQ(check->isChecked(), before) << name << ": Enter only moves on";
        EXPECT_NE(QApplication::focusWidget(), check) << name;
        EXPECT_TRUE(window.isVisible()) << name;
    }
    // Return on the Close button must still press it and close the window.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == "Close") {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        }
    EXPECT_FALSE(window.isVisible()) << "Enter on Close closes";
    EXPECT_TRUE(keys.enterTab());
    qApp->removeEventFilter(&keys);

    // The next start reads it back.
    AppContext restarted(context.paths());
    auto again = Startup(restarted).run();
    ASSERT_TRUE(again.ok()) << again.error().text;
    EXPECT_TRUE(restarted.enterTab);
}

}  // namespace
}  // namespace tarvo
