#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "data/Database.h"
#include "data/Schema.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/EventColumns.h"
#include "shell/windows/UpdateEvents.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "ui/BrowseTable.h"
#include "ui/KeyHandler.h"

namespace tarvo {
namespace {

using testing::click;
using testing::named;

class BrowseEventsTest : public testing::WindowTest {
  protected:
    std::unique_ptr<BrowseEvents> open(EventActions actions = {}) {
        auto window =
            std::make_unique<BrowseEvents>(*context, std::move(actions), nullptr, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }

    static std::vector<std::string> names(ui::BrowseTable* list) {
        std::vector<std::string> shown;
        auto* model = static_cast<EventModel*>(list->browseModel());
        for (int row = 0; row < model->rowCount(); ++row)
            shown.push_back(model->record(row).name);
        return shown;
    }

    // Fills the event form when it opens and presses OK; `check` sees the form after OK.
    void fillForm(const QString& name, std::int32_t category,
                  std::function<void(UpdateEvents&)> check = {}) {
        dialogs.handle([=](QDialog& dialog) {
            auto& form = dynamic_cast<UpdateEvents&>(dialog);
            form.nameField()->setText(name);
            form.categoryField()->setText(QString::number(category));
            form.categoryField()->setModified(true);
            click(form, "OK");
            if (check)
                check(form);
            return form.result();
        });
    }
};

TEST_F(BrowseEventsTest, OpensWithItsCaptionsGroupsAndButtons) {
    auto window = open();
    EXPECT_EQ(window->objectName(), "BrowseEvents");
    EXPECT_EQ(window->windowTitle(), "Browse the Events File");
    EXPECT_EQ(window->tabs()->tabText(0), "Filtered By Category");
    EXPECT_EQ(window->tabs()->tabText(1), "All Events");
    QStringList groups;
    for (auto* group : window->findChildren<QGroupBox*>())
        groups << group->title();
    for (const char* group : {"File Transfer", "Event Maintenance", "Highlighted Event"})
        EXPECT_TRUE(groups.contains(group)) << group;
    for (const char* caption :
         {"Ex&port", "&Import", "Se&al", "Add Event", "Edit Event", "Delete Event", "Vie&w && Deal",
          "Hand &Record", "&Travelers", "&Statistics", "Labels", "A&nalyse", "Close",
          "Look&up Category"}) {
        bool found = false;
        for (auto* button : window->findChildren<QPushButton*>())
            found = found || button->text() == caption;
        EXPECT_TRUE(found) << caption;
    }
    EXPECT_EQ(named<QPushButton>(*window, "Add Event")->toolTip(), "Insert a New Event");
    EXPECT_EQ(named<QPushButton>(*window, "View & Deal")->accessibleName(), "View & Deal");
    EXPECT_TRUE(named<QLineEdit>(*window, "Category"));
    const QStringList headers{"Name", "Boards", "Date"};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(window->filteredList()->model()->headerData(column, Qt::Horizontal),
                  headers[column]);
}

TEST_F(BrowseEventsTest, EventActionsNeedAHighlightedEventAndAnActionBehindThem) {
    std::vector<std::int32_t> dealt;
    EventActions actions;
    actions.viewAndDeal = [&](QWidget*, std::int32_t event) { dealt.push_back(event); };
    auto window = open(actions);
    // No events: every event action is off, Add and Import are on.
    for (const char* name : {"Export", "Edit Event", "Delete Event", "View & Deal", "Hand Record"})
        EXPECT_FALSE(named<QPushButton>(*window, name)->isEnabled()) << name;
    EXPECT_TRUE(named<QPushButton>(*window, "Add Event")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(*window, "Import")->isEnabled());

    addEvent("Club Night", 0);
    window->tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(window->allList()->highlightedRow(), 0);
    EXPECT_TRUE(named<QPushButton>(*window, "View & Deal")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(*window, "Edit Event")->isEnabled());
    // Actions not built yet stay off and say so.
    auto* statistics = named<QPushButton>(*window, "Statistics");
    EXPECT_FALSE(statistics->isEnabled());
    EXPECT_EQ(statistics->toolTip(), "Comes in a later version.");

    // PrepareEvent runs first: the action finds the deals made and the context set.
    click(*window, "View & Deal");
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(store().hands().countOfEvent(dealt[0]), 24);
    EXPECT_EQ(context->currentEvent, dealt[0]);
    EXPECT_EQ(context->eventName, "Club Night");
}

TEST_F(BrowseEventsTest, DealsLostInARepairAreDealtAfreshOnlyWhenTheOperatorSaysYes) {
    const Event lost = addEvent("Lost boards", 1);
    {
        // What a repair that could not read the event's boards leaves behind.
        Database hand(folder / "Hand.tdb");
        hand.execute("INSERT INTO " + std::string(Schema::kLostBoardsTable) + " VALUES (" +
                     std::to_string(lost.event) + ", 1)");
    }
    std::vector<std::int32_t> dealt;
    EventActions actions;
    actions.viewAndDeal = [&](QWidget*, std::int32_t event) { dealt.push_back(event); };
    auto window = open(actions);
    window->tabs()->setCurrentIndex(1);

    boxes.answer(2);  // "No"
    click(*window, "View & Deal");
    EXPECT_TRUE(dealt.empty());
    EXPECT_EQ(store().hands().countOfEvent(lost.event), 0);
    ASSERT_EQ(boxes.shown().size(), 2u);  // the question, then why nothing happened
    EXPECT_EQ(boxes.shown()[0].title, "Deals Lost");
    EXPECT_EQ(boxes.shown()[0].buttons, "&Yes|&No");

    boxes.answer(1);  // "Yes"
    click(*window, "View & Deal");
    EXPECT_EQ(dealt, std::vector<std::int32_t>{lost.event});
    EXPECT_EQ(store().hands().countOfEvent(lost.event), 24);
    EXPECT_FALSE(context->confirmRedeal);  // the question was the window's alone
}

TEST_F(BrowseEventsTest, AddEditAndDeleteAnEventThroughTheForm) {
    auto window = open();
    fillForm("1st Club Night!", 3);
    click(*window, "Add Event");
    auto added = store().events().fetchByName("1st Club Night!");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->boards, 24);
    EXPECT_EQ(added->date, DayNumber::today());
    EXPECT_EQ(added->fileName, "AstClubN");
    EXPECT_EQ(added->category, 3);
    // The filter follows the event just added, which is highlighted.
    EXPECT_EQ(window->filter(), (CategoryChoice{3, "Tournaments - Open"}));
    ASSERT_TRUE(window->highlightedEvent());
    EXPECT_EQ(window->highlightedEvent()->event, added->event);
    EXPECT_EQ(named<QLabel>(*window, "Event category")->text(), "Tournaments - Open");

    // A rename keeps the file name.
    dialogs.handle([](QDialog& dialog) {
        auto& form = dynamic_cast<UpdateEvents&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Changing an Events Record");
        form.nameField()->setText("Spring Pairs");
        form.boardsField()->setValue(28);
        click(form, "OK");
        return form.result();
    });
    click(*window, "Edit Event");
    auto changed = store().events().fetch(added->event);
    EXPECT_EQ(changed->name, "Spring Pairs");
    EXPECT_EQ(changed->boards, 28);
    EXPECT_EQ(changed->fileName, "AstClubN");
    EXPECT_EQ(names(window->filteredList()), std::vector<std::string>{"Spring Pairs"});

    // Delete asks first; "No" keeps it, "Yes" removes it with its boards.
    ASSERT_TRUE(PrepareEvent(*context, added->event).ok());
    boxes.answer(2);
    click(*window, "Delete Event");
    EXPECT_TRUE(store().events().fetch(added->event));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Confirm Delete");
    EXPECT_EQ(boxes.shown()[0].text, "Are you sure you want to delete the highlighted record?");
    boxes.answer(1);
    click(*window, "Delete Event");
    EXPECT_FALSE(store().events().fetch(added->event));
    EXPECT_EQ(store().hands().countOfEvent(added->event), 0);
    QApplication::processEvents();
    EXPECT_TRUE(names(window->filteredList()).empty());
    EXPECT_FALSE(named<QPushButton>(*window, "Delete Event")->isEnabled());
}

TEST_F(BrowseEventsTest, ADuplicateNameIsRefusedAndTheFormStaysOpen) {
    addEvent("Club Night", 2);
    auto window = open();
    bool stayedOpen = false;
    fillForm("club night", 2, [&](UpdateEvents& form) {
        stayedOpen = form.isVisible() && form.result() != QDialog::Accepted;
        form.reject();
    });
    click(*window, "Add Event");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Duplicate Key Error");
    EXPECT_EQ(store().events().count(), 1);
}

TEST_F(BrowseEventsTest, TheCategoryFilterIsKeptAcrossAReopen) {
    addEvent("Monday A", 6, DayNumber::fromDate(2026, 3, 2));
    addEvent("Teaching", 2);
    addEvent("Monday B", 6, DayNumber::fromDate(2026, 1, 5));
    {
        auto window = open();
        window->enterCategory(6);
        EXPECT_EQ(names(window->filteredList()),
                  (std::vector<std::string>{"Monday B", "Monday A"}));
        window->close();
    }
    EXPECT_EQ(Preferences(paths).categoryFilter().category, 6);
    auto again = open();
    EXPECT_EQ(again->filter(), (CategoryChoice{6, "Monday Nights"}));
    EXPECT_EQ(named<QLineEdit>(*again, "Category")->text(), "6");
    EXPECT_EQ(named<QLabel>(*again, "Category description")->text(), "Monday Nights");
    EXPECT_EQ(names(again->filteredList()), (std::vector<std::string>{"Monday B", "Monday A"}));
    EXPECT_EQ(names(again->allList()),
              (std::vector<std::string>{"Monday A", "Monday B", "Teaching"}));
}

TEST_F(BrowseEventsTest, AnUnknownCategoryOpensThePickerAndACancelClearsTheDescription) {
    auto window = open();
    dialogs.handle([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "SelectCategory");
        auto* list = named<ui::BrowseTable>(dialog, "Categories");
        QTest::keyClicks(list, "tea");
        click(dialog, "Select");
        return dialog.result();
    });
    window->enterCategory(77);
    EXPECT_EQ(window->filter(), (CategoryChoice{2, "Teaching"}));

    window->enterCategory(77);  // no handler: the picker is cancelled
    EXPECT_EQ(window->filter(), (CategoryChoice{77, ""}));
    window->lookUpCategory();  // cancelled again: unchanged
    EXPECT_EQ(window->filter(), (CategoryChoice{77, ""}));
}

TEST_F(BrowseEventsTest, TypingJumpsToTheFirstMatchingName) {
    for (const char* name : {"Alpha", "Charlie", "bravo", "Delta", "Chess club"})
        addEvent(name, 1);
    auto window = open();
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(names(window->allList()),
              (std::vector<std::string>{"Alpha", "bravo", "Charlie", "Chess club", "Delta"}));
    QTest::keyClicks(window->allList(), "che");
    EXPECT_EQ(window->highlightedEvent()->name, "Chess club");
    EXPECT_EQ(named<QLabel>(*window, "Event category")->text(), "Imported");
}

// Every club night ends this way: the browser is the store's last user when it closes, so the
// store goes with it and nothing of the window may reach it afterwards (the sanitizer sees it).
TEST_F(BrowseEventsTest, ClosingTheStoresLastUserLeavesNothingBehindThatUsesIt) {
    addEvent("Club night", 1);
    context->releaseStore();
    ASSERT_EQ(context->storeUsers(), 0);
    auto window = open();
    ASSERT_EQ(context->storeUsers(), 1);
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(names(window->allList()), (std::vector<std::string>{"Club night"}));
    window->close();
    window.reset();
    EXPECT_EQ(context->storeUsers(), 0);
    EXPECT_FALSE(context->storeOpen());
    // The files are free again: a new browser opens them afresh.
    ASSERT_TRUE(context->openStore().ok());
    auto again = open();
    again->tabs()->setCurrentIndex(1);
    EXPECT_EQ(names(again->allList()), (std::vector<std::string>{"Club night"}));
}

TEST_F(BrowseEventsTest, EnterOnTheListEditsTheHighlightedEventAlsoWithEnterAsTab) {
    addEvent("Alpha", 1);
    addEvent("Bravo", 1);
    auto window = open();
    window->tabs()->setCurrentIndex(1);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ui::KeyHandler keys;
    qApp->installEventFilter(&keys);
    for (bool enterTab : {false, true}) {
        keys.setEnterTab(enterTab);
        window->allList()->highlightRow(1);
        window->allList()->setFocus();
        QApplication::processEvents();
        QString opened;
        dialogs.handle([&](QDialog& dialog) {
            opened = dynamic_cast<UpdateEvents&>(dialog).nameField()->text();
            return QDialog::Rejected;
        });
        QTest::keyClick(window->allList(), Qt::Key_Return);
        EXPECT_EQ(opened, "Bravo") << "Enter as Tab " << enterTab;
    }
    qApp->removeEventFilter(&keys);
}

TEST_F(BrowseEventsTest, ALongCategoryLeavesTheLookupButtonWholeAndEnterPressesAButton) {
    const int narrowest = open()->minimumSizeHint().width();
    Category longOne;
    longOne.description = "Wednesday Evening Intermediate Teams Championship";
    auto stored = store().categories().insert(longOne);
    ASSERT_TRUE(stored.ok()) << stored.error().text;
    ASSERT_TRUE(
        Preferences(paths).setCategoryFilter({stored.value().id, longOne.description}).ok());
    auto window = open();
    // The description gives way rather than widening the window past its frame.
    EXPECT_LE(window->minimumSizeHint().width(), narrowest);
    window->resize(700, 500);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* lookUp = named<QPushButton>(*window, "Lookup Category");
    ASSERT_TRUE(lookUp);
    EXPECT_GE(lookUp->width(), lookUp->fontMetrics().horizontalAdvance("Lookup Category"));

    auto* add = named<QPushButton>(*window, "Add Event");
    add->setFocus();
    bool opened = false;
    dialogs.handle([&](QDialog&) {
        opened = true;
        return QDialog::Rejected;
    });
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_TRUE(opened) << "Enter on a focused button does nothing";
}

TEST_F(BrowseEventsTest, TheDateSearchShowsWhatIsTypedTakesAPartialDateAndWaits) {
    const int year = std::stoi(DayNumber::format(DayNumber::today()).substr(6));
    addEvent("First", 1, DayNumber::fromDate(year, 3, 1));
    addEvent("Second", 1, DayNumber::fromDate(year, 3, 10));
    addEvent("Third", 1, DayNumber::fromDate(year, 3, 20));
    addEvent("Fourth", 1, DayNumber::fromDate(year, 4, 20));
    ASSERT_TRUE(Preferences(paths).setCategoryFilter({1, "Imported"}).ok());
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ui::BrowseTable* list = window->filteredList();
    list->setFocus();
    list->highlightRow(0);
    // Typed slowly, as a director reads the date off a sheet.
    for (const char* key : {"1", "5", "/", "3"}) {
        QTest::keyClicks(list, key);
        QTest::qWait(450);
    }
    auto* locator = window->findChild<QLabel*>("Locator");
    ASSERT_TRUE(locator);
    EXPECT_TRUE(locator->text().contains("15/3")) << locator->text().toStdString();
    EXPECT_EQ(window->highlightedEvent()->name, "Third") << "15 March reaches the 20th";
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClicks(list, "4");
    EXPECT_TRUE(locator->text().contains("15/4"));
    EXPECT_EQ(window->highlightedEvent()->name, "Fourth") << "15 April reaches the 20th";
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(locator->text().isEmpty());
}

}  // namespace
}  // namespace tarvo
