// Every key of the picker moves the picked date as the table of keys says; the keys reach the
// window from the focused month grid.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "MonthView.h"
#include "WindowFixture.h"

namespace kalendo {
namespace {

using namespace test;

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::int32_t from;
    std::int32_t expected;
};

class Keys : public WindowFixture {
  protected:
    void press(CalendarWindow& window, Qt::Key key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(window.views().front(), key, mods);
    }
};

TEST_F(Keys, MoveThePickedDate) {
    const std::int32_t today = clock.today();
    const std::int32_t jan31 = toDay(2023, 1, 31);
    const std::int32_t feb15 = toDay(2024, 2, 15);
    const KeyCase cases[] = {
        {"PgDown runs on into March", Qt::Key_PageDown, Qt::NoModifier, jan31, toDay(2023, 3, 3)},
        {"PgUp keeps the day", Qt::Key_PageUp, Qt::NoModifier, toDay(2023, 1, 15),
         toDay(2022, 12, 15)},
        {"Home", Qt::Key_Home, Qt::NoModifier, jan31, today},
        {"T", Qt::Key_T, Qt::NoModifier, jan31, today},
        {"Left", Qt::Key_Left, Qt::NoModifier, jan31, jan31 - 1},
        {"minus", Qt::Key_Minus, Qt::NoModifier, jan31, jan31 - 1},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, jan31, jan31 - 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, jan31, jan31 + 1},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, jan31, jan31 + 1},
        {"shifted =", Qt::Key_Plus, Qt::ShiftModifier, jan31, jan31 + 1},
        {"Up", Qt::Key_Up, Qt::NoModifier, jan31, jan31 - 7},
        {"Down", Qt::Key_Down, Qt::NoModifier, jan31, jan31 + 7},
        {"Shift+PgUp", Qt::Key_PageUp, Qt::ShiftModifier, feb15, toDay(2024, 2, 1)},
        {"Shift+PgDown", Qt::Key_PageDown, Qt::ShiftModifier, feb15, toDay(2024, 2, 29)},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, feb15, toDay(2024, 1, 1)},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, feb15, toDay(2024, 12, 31)},
        // 15 February 2024 is a Thursday; the default week runs Sunday to Saturday.
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, feb15, toDay(2024, 2, 11)},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, feb15, toDay(2024, 2, 17)},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, feb15, toDay(2023, 2, 15)},
        {"Ctrl+PgDown from 29 February", Qt::Key_PageDown, Qt::ControlModifier, toDay(2024, 2, 29),
         toDay(2025, 3, 1)},
        {"Left at the first day", Qt::Key_Left, Qt::NoModifier, 4, 4},
    };
    for (const KeyCase& c : cases) {
        auto window = open(request(1, c.from));
        press(*window, c.key, c.mods);
        EXPECT_EQ(window->picked(), c.expected) << c.what;
        EXPECT_EQ(window->result(), 0) << c.what << " closed the window";
    }
}

TEST_F(Keys, ShiftUpAndDownFollowTheSchemesWeek) {
    saveScheme(2, 2);  // weeks from Monday to Sunday
    const std::int32_t wednesday = toDay(2023, 3, 15);
    auto window = open(request(1, wednesday, 2));
    press(*window, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(window->picked(), toDay(2023, 3, 13));
    press(*window, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(window->picked(), toDay(2023, 3, 19));
}

TEST_F(Keys, EnterPastesThePickedDate) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto window = open(request(2, toDay(2023, 5, 27)));
        press(*window, Qt::Key_Down, Qt::NoModifier);
        press(*window, key, Qt::NoModifier);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(window->outcome().mode, PasteMode::Replace);
        EXPECT_EQ(window->outcome().day, toDay(2023, 6, 3));
    }
}

TEST_F(Keys, ClipboardCopyAndPasteOfTheDayNumber) {
    auto window = open(request(1, 81234));
    press(*window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("81234"));

    QGuiApplication::clipboard()->setText(QStringLiteral(" 80000 "));
    press(*window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->picked(), 80000);
    QGuiApplication::clipboard()->setText(QStringLiteral("not a date"));
    press(*window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->picked(), 80000);
}

}  // namespace
}  // namespace kalendo
