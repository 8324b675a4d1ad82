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

    void check(const QWidget& window, const QString& name, const QMenuBar* bar) {
        seen << name;
        for (const QString& clash : testing::mnemonicClashes(testing::mnemonicsOf(window, bar)))
            problems << name + QStringLiteral(": ") + clash;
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
        check(*child, QString::fromLatin1(command), frame->menuBar());
    }
    QWidget* browser = activeChild();
    ASSERT_EQ(browser->objectName(), "BrowseEvents");
    if (auto* tabs = browser->findChild<QTabWidget*>()) {
        tabs->setCurrentIndex(1);
        check(*browser, QStringLiteral("BrowseEvents, all events"), frame->menuBar());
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

}  // namespace
}  // namespace tarvo
