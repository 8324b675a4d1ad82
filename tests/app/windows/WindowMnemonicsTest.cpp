// Walks every window of the program, as the frame and the event browser open them, and checks
// that no Alt+letter is carried twice: Qt would then only move the focus between the owners.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/desktop/DesktopWindows.h"
#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/UpdateConfig.h"
#include "tests/support/Mnemonics.h"
#include "tests/support/TempFolder.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"
#include "ui/PlacementKeeper.h"

namespace tarvo {
namespace {

class WindowMnemonicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(context.paths().configFolder);
        ASSERT_TRUE(Startup(context).run().ok());
        Event event;
        event.name = "Club Night";
        event.category = 1;
        event.boards = 4;
        ASSERT_TRUE(context.store().value()->events().insert(event).ok());
        Preferences preferences(context.paths());
        ASSERT_TRUE(preferences.setCategoryFilter({1, "Imported"}).ok());
        context.closeStore();
        frame = std::make_unique<MainFrame>(context, desktopWindows(context, nullptr),
                                            placements, keys);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Every modal window that opens is checked and closed again.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                check(*modal, QStringLiteral("dialog ") + modal->objectName(), nullptr);
                modal->reject();
            }
        });
        closer.start(20);
    }
    void TearDown() override {
        closer.stop();
        frame.reset();
    }

    // A child window shares the frame's menu bar and toolbar keys.
    void check(const QWidget& window, const QString& name, const QMenuBar* bar,
               const QList<QAction*>& frameKeys = {}) {
        seen << name;
        for (const QString& clash :
             testing::mnemonicClashes(testing::mnemonicsOf(window, bar, frameKeys)))
            problems << name + QStringLiteral(": ") + clash;
    }
    void checkChild(const QWidget& child, const QString& name) {
        auto* toolbar = frame->findChild<QToolBar*>(QStringLiteral("Toolbar"));
        ASSERT_NE(toolbar, nullptr);
        check(child, name, frame->menuBar(), toolbar->actions());
    }
    QStringList childNames() {
        QStringList names;
        for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
            names << sub->widget()->objectName();
        return names;
    }
    QWidget* activeChild() {
        QApplication::processEvents();
        QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    void press(QWidget& window, const QString& name) {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->accessibleName() == name && button->isEnabled()) {
                button->click();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no button " << name.toStdString();
    }

    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    Preferences preferences{context.paths()};
    ui::PlacementKeeper placements{preferences};
    ui::KeyHandler keys;
    ui::MessageBoxSeam boxes;
    std::unique_ptr<MainFrame> frame;
    QTimer closer;
    QStringList seen;
    QStringList problems;
};

TEST_F(WindowMnemonicsTest, EveryWindowGivesEachAltLetterToOneControl) {
    check(*frame, QStringLiteral("frame"), frame->menuBar());

    // The child windows share the frame's menu bar.
    for (const char* command : {"Categories", "Labels", "FileManager", "SelectEvent"}) {
        frame->action(command)->trigger();
        QWidget* child = activeChild();
        ASSERT_NE(child, nullptr) << command;
        checkChild(*child, QString::fromLatin1(command));
    }
    QWidget* browser = activeChild();
    ASSERT_EQ(browser->objectName(), "BrowseEvents");
    if (auto* tabs = browser->findChild<QTabWidget*>()) {
        tabs->setCurrentIndex(1);
        checkChild(*browser, QStringLiteral("BrowseEvents, all events"));
        tabs->setCurrentIndex(0);
    }

    // The browser's dialogs, each checked and closed as it opens.
    for (const char* button : {"Add Event", "Edit Event", "Lookup Category", "Hand Record",
                               "Travelers", "Export", "Import"})
        press(*browser, QString::fromLatin1(button));

    press(*browser, QStringLiteral("View & Deal"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "ViewHands" && top->isVisible()) {
            check(*top, QStringLiteral("ViewHands"), nullptr);
            top->close();
        }

    // The settings, one tab at a time (a hidden tab's keys do not work).
    frame->action("DefaultSettings")->trigger();
    auto* settings = frame->findChild<UpdateConfig*>(QStringLiteral("UpdateConfig"));
    ASSERT_NE(settings, nullptr);
    for (int i = 0; i < settings->tabs()->count(); ++i) {
        settings->tabs()->setCurrentIndex(i);
        check(*settings, QStringLiteral("Settings, ") + settings->tabs()->tabText(i), nullptr);
    }
    settings->discard();

    for (const char* window : {"dialog UpdateEvents", "dialog SelectCategory", "ViewHands",
                               "Settings, &General", "FileManager", "Labels"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(window))) << window << " was not checked";
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString() << "\nchecked: "
                                    << seen.join(", ").toStdString();
}

TEST_F(WindowMnemonicsTest, TheToolbarKeysWorkWhileTheEventBrowserIsActive) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->action("SelectEvent")->trigger();
    QWidget* browser = activeChild();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->objectName(), "BrowseEvents");
    auto pressIn = [&](QWidget* child, Qt::Key key) {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        QApplication::processEvents();
        ASSERT_EQ(activeChild(), child);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : child, key, Qt::AltModifier);
        QApplication::processEvents();
    };

    pressIn(browser, Qt::Key_L);  // Label SetUp, a window of its own
    auto* labels = frame->findChild<QWidget*>(QStringLiteral("BrowseLabels"));
    ASSERT_NE(labels, nullptr) << "Alt+L opened no label layouts";
    EXPECT_TRUE(labels->isVisible());
    labels->close();
    pressIn(browser, Qt::Key_E);  // Events: a second browser
    EXPECT_EQ(childNames().count("BrowseEvents"), 2) << childNames().join(", ").toStdString();
    pressIn(browser, Qt::Key_D);  // Default Settings
    auto* settings = frame->findChild<UpdateConfig*>(QStringLiteral("UpdateConfig"));
    ASSERT_NE(settings, nullptr) << "Alt+D opened no settings";
    EXPECT_TRUE(settings->isVisible());
    settings->discard();
    QApplication::processEvents();

    // Alt+X leaves the program, also from the browser.
    pressIn(browser, Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 5000))
        << "Alt+X did not close the frame";
}

}  // namespace
}  // namespace tarvo
