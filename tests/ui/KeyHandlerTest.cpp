#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "data/DayNumber.h"
#include "ui/DatePicker.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {
namespace {

// A picker that records its calls and answers what it is told.
class StandInPicker : public DatePicker {
  public:
    bool available() const override { return true; }
    std::string pick(const std::string& fieldText, const std::string& caption,
                     ReturnType returnType, int caret, const QWidget*) override {
        calls.push_back({fieldText, caption, returnType, caret});
        return answer;
    }
    struct Call {
        std::string fieldText;
        std::string caption;
        ReturnType returnType;
        int caret;
    };
    std::vector<Call> calls;
    std::string answer;
};

// A small form: two entries, a multi-line note, a list and OK (default) / Cancel.
class Form : public QDialog {
  public:
    Form() {
        setObjectName("UpdateSomething");
        name = new QLineEdit(this);
        date = new QLineEdit(this);
        date->setProperty("dateField", true);
        note = new QPlainTextEdit(this);
        list = new QListWidget(this);
        list->addItems({"one", "two"});
        ok = new QPushButton("OK", this);
        cancel = new QPushButton("Cancel", this);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{name, date, note, list, ok, cancel})
            layout->addWidget(w);
        connect(ok, &QPushButton::clicked, [this] { ++okPressed; });
        connect(cancel, &QPushButton::clicked, [this] { ++cancelPressed; });
    }
    QLineEdit* name;
    QLineEdit* date;
    QPlainTextEdit* note;
    QListWidget* list;
    QPushButton* ok;
    QPushButton* cancel;
    int okPressed = 0;
    int cancelPressed = 0;
};

class KeyHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qApp->installEventFilter(&keys);
        keys.setDatePicker(&picker);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
    }
    void TearDown() override { qApp->removeEventFilter(&keys); }
    void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    KeyHandler keys;
    StandInPicker picker;
    Form form;
};

TEST_F(KeyHandlerTest, EnterActsAsTabOnlyWhileThePreferenceIsOn) {
    focus(form.name);
    QTest::keyClick(form.name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.name) << "preference off: Enter stays put";
    form.okPressed = 0;  // the dialog's own Enter handling may press its default button

    keys.setEnterTab(true);
    QTest::keyClick(form.name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.date) << "Enter moves on like Tab";
    EXPECT_EQ(form.okPressed, 0) << "the default button is not pressed from an entry";

    // A multi-line field takes Enter as a new line.
    focus(form.note);
    QTest::keyClicks(form.note, "a");
    QTest::keyClick(form.note, Qt::Key_Return);
    QTest::keyClicks(form.note, "b");
    EXPECT_EQ(form.note->toPlainText(), "a\nb");
    EXPECT_EQ(QApplication::focusWidget(), form.note);

    // A list presses the window's default button.
    focus(form.list);
    QTest::keyClick(form.list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.okPressed, 1);

    // A button presses itself, not the default.
    focus(form.cancel);
    QTest::keyClick(form.cancel, Qt::Key_Return);
    EXPECT_EQ(form.cancelPressed, 1);
    EXPECT_EQ(form.okPressed, 1);
}

TEST_F(KeyHandlerTest, F6PutsThePickedDateIntoADateFieldAsTheOperatorsChange) {
    const std::int32_t first = DayNumber::fromDate(2026, 12, 7);
    const std::int32_t picked = DayNumber::fromDate(2027, 1, 15);
    form.date->setText(QString::fromStdString(DayNumber::format(first)));
    form.date->setModified(false);
    int edits = 0;
    QObject::connect(form.date, &QLineEdit::textEdited, [&] { ++edits; });
    focus(form.date);
    picker.answer = std::to_string(picked) + "  ";
    QTest::keyClick(form.date, Qt::Key_F6);

    ASSERT_EQ(picker.calls.size(), 1u);
    EXPECT_EQ(picker.calls[0].fieldText, std::to_string(first)) << "seeded with the day number";
    EXPECT_EQ(picker.calls[0].caption, "Kalendo");
    EXPECT_EQ(picker.calls[0].returnType, DatePicker::ReturnType::DayNumber);
    EXPECT_EQ(form.date->text(), "15/01/2027");
    EXPECT_TRUE(form.date->isModified());
    EXPECT_EQ(edits, 1);

    // A field holding a day number gets the day number.
    form.date->setText(QString::number(first));
    picker.answer = std::to_string(picked);
    QTest::keyClick(form.date, Qt::Key_F6);
    EXPECT_EQ(form.date->text(), QString::number(picked));
}

TEST_F(KeyHandlerTest, F6OnATextFieldPastesByModeAndAnEmptyPickLeavesTheFieldAlone) {
    form.name->setText("Club night");
    form.name->setModified(false);
    focus(form.name);
    form.name->setCursorPosition(4);
    picker.answer = "Club 07/12/2026 night";
    QTest::keyClick(form.name, Qt::Key_F6);
    ASSERT_EQ(picker.calls.size(), 1u);
    EXPECT_EQ(picker.calls[0].fieldText, "Club night");
    EXPECT_EQ(picker.calls[0].returnType, DatePicker::ReturnType::Text);
    EXPECT_EQ(picker.calls[0].caret, 4);
    EXPECT_EQ(form.name->text(), "Club 07/12/2026 night");

    // The picker left without pasting (or has no window for the style): nothing changes.
    form.name->setModified(false);
    picker.answer = "";
    QTest::keyClick(form.name, Qt::Key_F6);
    EXPECT_EQ(form.name->text(), "Club 07/12/2026 night");
    EXPECT_FALSE(form.name->isModified());

    // No picker at all: F6 does nothing.
    keys.setDatePicker(nullptr);
    QTest::keyClick(form.name, Qt::Key_F6);
    EXPECT_EQ(picker.calls.size(), 2u);
}

TEST_F(KeyHandlerTest, CtrlF11ShowsTheHelpKeywordOfTheWindow) {
    MessageBoxSeam seam;
    focus(form.name);
    QTest::keyClick(form.name, Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(seam.shown().size(), 1u);
    EXPECT_EQ(seam.shown()[0].title, "Merix Software:Add Help ID");
    EXPECT_EQ(seam.shown()[0].text, "Help for this window is ~UpdateSomething");

    QWidget nameless;
    auto* field = new QLineEdit(&nameless);
    nameless.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nameless));
    nameless.activateWindow();
    field->setFocus();
    QApplication::processEvents();
    QTest::keyClick(field, Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(seam.shown().size(), 2u);
    EXPECT_EQ(seam.shown()[1].text, "No Help for this Window");

    // A child window of the frame is known by its own name, not by the frame's.
    QMdiArea area;
    area.setObjectName("Main");
    auto* child = new QWidget;
    child->setObjectName("BrowseEvents");
    auto* inner = new QLineEdit(child);
    area.addSubWindow(child);
    EXPECT_EQ(KeyHandler::helpKeyword(inner), "~BrowseEvents");
}

}  // namespace
}  // namespace tarvo::ui
