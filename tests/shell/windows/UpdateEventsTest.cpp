/*
 * Tests the event form, UpdateEvents, through `runForm` for insert, view and change requests. The
 * tests cover field defaults and captions, the category look-up, the calendar button, refused
 * entries, and how a change is merged with changes another window made meanwhile. `form.run`
 * blocks inside the dialog, so each test's actions go in a handler that the fixture's dialog seam
 * calls once the form is open. StandInPicker replaces the calendar so a date can be picked or left
 * alone on demand.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "hands/HandExporter.h"
#include "shell/EventRules.h"
#include "shell/PrepareEvent.h"

#include "shell/windows/UpdateEvents.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "ui/BrowseTable.h"
#include "ui/DatePicker.h"

namespace tarvo {
namespace {

using testing::click;
using testing::named;
using Request = ui::UpdateForm::Request;

// Always available. It records the field text and caption it was opened with and returns `answer`.
class StandInPicker : public ui::DatePicker {
  public:
    bool available() const override { return true; }
    std::string pick(const std::string& fieldText, const std::string& caption,
                     ReturnType returnType, int, const QWidget*) override {
        EXPECT_EQ(returnType, ReturnType::DayNumber) << "dates come back as day numbers";
        seenText = fieldText;
        seenCaption = caption;
        return answer;
    }
    std::string answer;
    std::string seenText, seenCaption;
};

class UpdateEventsTest : public testing::WindowTest {
  protected:
    // Runs the form for `request` on `event`; `act` works the open form.
    ui::UpdateForm::Outcome runForm(Request request, Event event,
                                    std::function<void(UpdateEvents&)> act,
                                    ui::DatePicker* picker = nullptr) {
        UpdateEvents form(store(), std::move(event), picker, nullptr);
        dialogs.handle([&](QDialog&) {
            act(form);
            return form.result();
        });
        auto outcome = form.run(request);
        last = form.value();
        return outcome;
    }
    Event last;
};

TEST_F(UpdateEventsTest, ANewEventShows24BoardsAndTodayBeforeAnythingIsTyped) {
    // newEvent is given today's day number; the form must show 24 boards and today's date before
    // anything is typed.
    Event fresh = EventRules::newEvent(DayNumber::today());
    runForm(Request::Insert, fresh, [](UpdateEvents& form) {
        EXPECT_EQ(form.windowTitle(), "Adding an Events Record");
        EXPECT_EQ(form.objectName(), "UpdateEvents");
        EXPECT_EQ(form.boardsField()->value(), 24);
        EXPECT_EQ(form.dateField()->text().toStdString(), DayNumber::format(DayNumber::today()));
        EXPECT_TRUE(form.nameField()->text().isEmpty());
        // Every field carries its label as its name, its tip and its help keyword.
        EXPECT_EQ(named<QLineEdit>(form, "Name"), form.nameField());
        EXPECT_EQ(form.nameField()->toolTip(), "You MUST enter an Unique Event Name");
        EXPECT_EQ(form.categoryField()->toolTip(), "Required. Select a category for this event.");
        EXPECT_EQ(named<QLineEdit>(form, "Sponsor"), form.sponsorField());
        EXPECT_EQ(form.boardsField()->property("helpKeyword").toString(), "~EVE_Boards");
        EXPECT_EQ(form.dateField()->property("helpKeyword").toString(), "~EVE_Date");
        EXPECT_TRUE(named<QPushButton>(form, "Look Up"));
        // With no calendar library the calendar button is off.
        EXPECT_FALSE(named<QPushButton>(form, "Calendar")->isEnabled());
        // Rejected, so nothing is stored.
        form.reject();
    });
    EXPECT_EQ(store().events().count(), 0);
}

TEST_F(UpdateEventsTest, AnUnknownCategoryWithTheLookupCancelledKeepsTheFormOpenAndStoresNothing) {
    bool stillOpen = false;
    auto outcome = runForm(Request::Insert, EventRules::newEvent(0), [&](UpdateEvents& form) {
        form.nameField()->setText("Pairs");
        form.categoryField()->setText("55");
        // Marked as modified, as if typed, so that OK checks the number; 55 is not a known
        // category.
        form.categoryField()->setModified(true);
        click(form, "OK");  // the picker opens and is cancelled (no handler)
        stillOpen = form.isVisible() && form.result() != QDialog::Accepted;
        // Focus must return to the category field, unless the form is not the active window, where
        // focus cannot be checked.
        EXPECT_TRUE(form.categoryField()->hasFocus() || !form.isActiveWindow());
        form.reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(outcome, ui::UpdateForm::Outcome::Cancelled);
    EXPECT_EQ(store().events().count(), 0);
    // The category picker opened exactly once.
    EXPECT_EQ(std::count(dialogs.seen().begin(), dialogs.seen().end(), "SelectCategory"), 1);
}

TEST_F(UpdateEventsTest, LookUpSetsTheCategoryAndShowsItsDescription) {
    Event event = EventRules::newEvent(0);
    event.category = 4;
    auto outcome = runForm(Request::Insert, event, [this](UpdateEvents& form) {
        dialogs.handle([](QDialog& picker) {
            EXPECT_EQ(picker.windowTitle(), "Select Category");
            auto* list = named<ui::BrowseTable>(picker, "Categories");
            EXPECT_EQ(list->highlightedKey(), 4);  // positioned on the field's number
            QTest::keyClicks(list, "Wed");
            click(picker, "Select");
            return picker.result();
        });
        form.nameField()->setText("Midweek");
        click(form, "Look Up");
        // In the fixture's category list, typing "Wed" lands on category 8.
        EXPECT_EQ(form.categoryField()->text(), "8");
        EXPECT_EQ(form.categoryDescription()->text(), "Wednesday Nights");
        click(form, "OK");
    });
    EXPECT_EQ(outcome, ui::UpdateForm::Outcome::Completed);
    EXPECT_EQ(store().events().fetchByName("Midweek")->category, 8);
}

TEST_F(UpdateEventsTest, TheCalendarButtonAsksForTheEventDateAndTakesWhatComesBack) {
    StandInPicker picker;
    // The answer is a day number written as text.
    picker.answer = std::to_string(DayNumber::fromDate(2026, 12, 25));
    runForm(
        Request::Insert, EventRules::newEvent(DayNumber::fromDate(2026, 12, 7)),
        [](UpdateEvents& form) {
            form.nameField()->setText("Christmas");
            form.categoryField()->setText("1");
            click(form, "Calendar");
            // The day number comes back shown as day/month/year.
            EXPECT_EQ(form.dateField()->text(), "25/12/2026");
            click(form, "OK");
        },
        &picker);
    EXPECT_EQ(picker.seenCaption, "Event Date");
    EXPECT_EQ(picker.seenText, std::to_string(DayNumber::fromDate(2026, 12, 7)))
        << "the picker opens on the field's date";
    EXPECT_EQ(store().events().fetchByName("Christmas")->date, DayNumber::fromDate(2026, 12, 25));

    picker.answer = "";  // nothing picked: the date stays
    runForm(
        Request::Insert, EventRules::newEvent(DayNumber::fromDate(2026, 12, 7)),
        [](UpdateEvents& form) {
            form.nameField()->setText("Boxing Day");
            form.categoryField()->setText("1");
            click(form, "Calendar");
            click(form, "OK");
        },
        &picker);
    EXPECT_EQ(store().events().fetchByName("Boxing Day")->date, DayNumber::fromDate(2026, 12, 7));
}

TEST_F(UpdateEventsTest, BadEntriesAreRefusedWithAMessageAndNothingIsStored) {
    runForm(Request::Insert, EventRules::newEvent(0), [](UpdateEvents& form) {
        form.categoryField()->setText("1");
        click(form, "OK");  // no name
        form.nameField()->setText("Dated");
        form.dateField()->setText("31/02/2026");
        click(form, "OK");  // no such date
        form.reject();
    });
    // One box for each OK pressed.
    ASSERT_EQ(boxes.shown().size(), 2u);
    // The first box gives the missing-name message; the second refuses 31/02/2026, a date that
    // does not exist.
    EXPECT_EQ(boxes.shown()[0].text, "You MUST enter an Unique Event Name.");
    EXPECT_EQ(boxes.shown()[1].title, "Invalid Entry");
    EXPECT_EQ(store().events().count(), 0);
}

TEST_F(UpdateEventsTest, AViewShowsTheRecordReadOnlyWithoutOk) {
    Event event = addEvent("Shown", 2, DayNumber::fromDate(2026, 5, 1));
    runForm(Request::View, event, [](UpdateEvents& form) {
        EXPECT_EQ(form.windowTitle(), "View Record");
        EXPECT_TRUE(form.nameField()->isReadOnly());
        // The description is looked up from the event's stored category.
        EXPECT_EQ(form.categoryDescription()->text(), "Teaching");
        EXPECT_FALSE(named<QPushButton>(form, "OK")->isVisible());
        form.reject();
    });
}

TEST_F(UpdateEventsTest, AChangeAnotherWindowMadeMeanwhileIsNeverUndone) {
    Event event = addEvent("Club night", 2, DayNumber::fromDate(2026, 5, 1));
    Event withFileName = event;
    withFileName.fileName = "ClubNigh";  // as the form gives a new event
    ASSERT_TRUE(store().events().update(event, withFileName).ok());
    ASSERT_TRUE(PrepareEvent(*context, event.event).ok());
    // Re-read so the form starts from the record as PrepareEvent left it.
    event = *store().events().fetch(event.event);
    testing::TempFolder out;
    auto outcome = runForm(Request::Change, event, [&](UpdateEvents& form) {
        // Meanwhile: the export stores the file's name, and another window the sponsor.
        ASSERT_TRUE(HandExporter(store())
                        .exportEvent(event.event, out.path(), "Week12", DealFileFormat::Bri)
                        .ok());
        Event elsewhere = *store().events().fetch(event.event);
        Event changed = elsewhere;
        changed.sponsor = "Riverside Club";
        ASSERT_TRUE(store().events().update(elsewhere, changed).ok());
        form.boardsField()->setValue(28);
        form.descriptionField()->setText("Second session");
        click(form, "OK");
    });
    EXPECT_EQ(outcome, ui::UpdateForm::Outcome::Completed);
    Event stored = *store().events().fetch(event.event);
    // The form writes only the fields it changed; the export's file name and the other window's
    // sponsor are kept.
    EXPECT_EQ(stored.boards, 28);
    EXPECT_EQ(stored.description, "Second session");
    EXPECT_EQ(stored.fileName, "Week12");
    EXPECT_EQ(stored.sponsor, "Riverside Club");

    // The same field changed in both: the form says so and the other change stays.
    runForm(Request::Change, stored, [&](UpdateEvents& form) {
        Event changed = stored;
        changed.sponsor = "Hillside Club";
        ASSERT_TRUE(store().events().update(stored, changed).ok());
        form.sponsorField()->setText("Lakeside Club");
        click(form, "OK");
        // Ends the run whether or not OK closed the form.
        form.reject();
    });
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().title, "Record Changed");
    // The sponsor set by the other window is kept, and the form's own value is not written.
    EXPECT_EQ(store().events().fetch(event.event)->sponsor, "Hillside Club");
}

}  // namespace
}  // namespace tarvo
