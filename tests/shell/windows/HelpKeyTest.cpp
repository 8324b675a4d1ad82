// F1 in the program's windows, pressed as the director presses it, opens the manual at the
// window's (or the field's) topic in the help window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "dealer/windows/ViewHands.h"
#include "reports/windows/UpdateLabelsDialog.h"
#include "shell/AppContext.h"
#include "shell/DefaultRecords.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/UpdateEvents.h"
#include "tests/support/TempFolder.h"
#include "ui/HelpBrowser.h"
#include "ui/HelpKey.h"
#include "ui/HelpLauncher.h"
#include "ui/HelpWindow.h"
#include "ui/KeyHandler.h"
#include "ui/PlacementKeeper.h"

namespace tarvo {
namespace {

class HelpKeyTest : public ::testing::Test {
  protected:
    HelpKeyTest() {
        std::filesystem::create_directories(folder / "config");
        qApp->installEventFilter(&helpKey);
    }
    ~HelpKeyTest() override {
        qApp->removeEventFilter(&helpKey);
        context.closeStore();
    }

    // Makes `window` the active one and presses F1 where its focus is.
    void pressF1(QWidget& window, QWidget* field = nullptr) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (field)
            field->setFocus();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_F1);
    }
    QString shownTopic() const {
        return help.window() && help.window()->isVisible() ? help.window()->topicTitle()
                                                           : QString();
    }
    QString shownAnchor() const {
        return help.window() ? help.window()->browser()->source().fragment() : QString();
    }

    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    Preferences preferences{context.paths()};
    ui::PlacementKeeper placements{preferences};
    ui::KeyHandler keys;
    testing::TempFolder work;
    ui::HelpLauncher help{QStringLiteral(TARVO_BINARY_DIR "/help/tarvo.qhc"),
                          QString::fromStdString(work.path().string())};
    ui::HelpKey helpKey{[this](const QStringList& keywords, QWidget* from) {
        help.show(keywords, from);
    }};
};

TEST_F(HelpKeyTest, F1InTheFrameOpensItsTopicAndHelpContentsTheStart) {
    FrameWindows windows;
    windows.helpContents = [this](QWidget* frame) { help.contents(frame); };
    MainFrame frame(context, std::move(windows), placements, keys);
    pressF1(frame);
    EXPECT_EQ(shownTopic(), "The main window");
    EXPECT_EQ(help.window()->windowTitle(), "Tarvo Help - The main window");

    QAction* contents = frame.action(QStringLiteral("HelpContents"));
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->text(), "&Contents");
    contents->trigger();
    EXPECT_EQ(shownTopic(), "Tarvo manual");
}

TEST_F(HelpKeyTest, F1InTheEventFormOpensTheTopicOfTheFieldWithTheFocus) {
    Store& store = *context.store().value();
    UpdateEvents form(store, Event{}, nullptr, nullptr);
    pressF1(form, form.dateField());
    EXPECT_EQ(shownTopic(), "The event form");
    EXPECT_EQ(shownAnchor(), "EVE_Date");
    EXPECT_TRUE(help.window()->browser()->toPlainText().contains("written dd/mm/yyyy"));

    pressF1(form, form.boardsField());
    EXPECT_EQ(shownAnchor(), "EVE_Boards");
    // A field without a keyword of its own: the form's topic.
    QPushButton* ok = form.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    pressF1(form, ok);
    EXPECT_EQ(shownTopic(), "The event form");
    EXPECT_EQ(shownAnchor(), "");
}

TEST_F(HelpKeyTest, F1InTheDealingWindowOpensItsTopic) {
    Store& store = *context.store().value();
    for (const Category& category : DefaultRecords::categories())
        ASSERT_TRUE(store.categories().insert(category).ok());
    Event event;
    event.name = "Tuesday Pairs";
    event.category = 7;
    event.boards = 4;
    auto stored = store.events().insert(event);
    ASSERT_TRUE(stored.ok());
    ASSERT_TRUE(PrepareEvent(context, stored.value().event).ok());
    ViewHands window(context, stored.value().event);
    pressF1(window);
    EXPECT_EQ(shownTopic(), "View & Deal Hands");
}

TEST_F(HelpKeyTest, TheHelpButtonOfTheLabelFormOpensItsTopic) {
    Store& store = *context.store().value();
    reports::UpdateLabelsDialog form(store, reports::UpdateLabelsDialog::Action::Change,
                                     DefaultRecords::labelLayout(), nullptr);
    form.show();
    QPushButton* helpButton = nullptr;
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == "Help")
            helpButton = button;
    ASSERT_NE(helpButton, nullptr);
    QTest::mouseClick(helpButton, Qt::LeftButton);
    EXPECT_EQ(shownTopic(), "Update the Labels File");
}

}  // namespace
}  // namespace tarvo
