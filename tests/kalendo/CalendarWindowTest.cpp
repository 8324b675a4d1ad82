// The picker windows: the month grid against the date functions, the buttons, what each style
// offers, the help keyword and the date calculator.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "CalculatorPanel.h"
#include "DayCell.h"
#include "ImagesDialog.h"
#include "MonthView.h"
#include "Notice.h"
#include "SchemeColors.h"
#include "WindowFixture.h"

namespace kalendo {
namespace {

using namespace test;

using Window = WindowFixture;

// Counts every DayCell under the window across all its month views, so the per-style totals below
// are whole multiples of 42: 504 is twelve months of 42 cells and 126 is three.
int countCells(const CalendarWindow& window) {
    return static_cast<int>(window.findChildren<DayCell*>().size());
}

// For each first day of the week from 1 to 7, rebuilds the expected 42-cell grid with chrono and
// checks each cell's day number, accessible name, weekend colour and picked mark, plus the
// day-name letters.
TEST_F(Window, GridFollowsTheDateFunctionsForEveryFirstDay) {
    // The samples cover a non-leap century February, a leap February, a month that starts on a
    // Sunday, a picked 31st and a December.
    const std::int32_t months[] = {toDay(1900, 2, 10), toDay(2024, 2, 10), toDay(2024, 9, 10),
                                   toDay(2023, 1, 31), toDay(2026, 12, 7)};
    const SchemeColors colors;
    for (int firstDay = 1; firstDay <= 7; ++firstDay) {
        saveScheme(firstDay, firstDay);
        for (const std::int32_t picked : months) {
            auto window = open(request(1, picked, firstDay));
            const MonthView* view = window->views().front();
            const auto date = toDate(picked);
            const sys_days first = sys_days{date.year() / date.month() / 1};
            const int length = int(unsigned((date.year() / date.month() / last).day()));
            // daysIntoWeek gives how far the month's 1st lies past the chosen first weekday, so
            // the 1st sits in that cell plus one; September 2024 starts on a Sunday, so with
            // Monday first (2) the offset is 6 and day 1 lands in cell 7, as checked at the end.
            const int firstCell = daysIntoWeek(first, firstDay) + 1;
            const std::string where = std::to_string(firstDay) + " / " + std::to_string(picked);
            for (int cell = 1; cell <= 42; ++cell) {
                // Cells before the 1st and after the month's last day must report 0 and an empty
                // accessible name.
                const int expected =
                    cell >= firstCell && cell < firstCell + length ? cell - firstCell + 1 : 0;
                ASSERT_EQ(view->cell(cell)->dayOfMonth(), expected) << where << " cell " << cell;
                const QString name = expected > 0 ? QString::number(expected) : QString();
                ASSERT_EQ(view->cell(cell)->accessibleName(), name);
                // With firstDay 2, cell 9 gives (1 + 8 % 7) % 7 = 2, a Tuesday.
                const int weekday = (firstDay - 1 + (cell - 1) % 7) % 7;  // 0 Sunday
                const bool weekend = weekday == 0 || weekday == 6;
                // Blank cells are checked too, so the weekend colour follows the column, not
                // whether the cell holds a day.
                ASSERT_EQ(view->cell(cell)->textColor() == colors.weekend, weekend)
                    << where << " cell " << cell;
                // Only the cell holding the picked day of the month carries the mark; blank cells
                // expect 0, which never equals a real day, so they must be unmarked.
                ASSERT_EQ(view->cell(cell)->isPicked(), expected == int(unsigned(date.day())));
            }
            const char* letters[] = {"S", "M", "T", "W", "T", "F", "S"};
            for (int column = 1; column <= 7; ++column) {
                EXPECT_EQ(view->dayName(column)->text(),
                          QString::fromLatin1(letters[(firstDay - 1 + column - 1) % 7]));
            }
        }
    }
    // February 1900 has 28 days; with Monday first a month that begins on a Sunday shows
    // day 1 in column 7.
    auto feb1900 = open(request(1, toDay(1900, 2, 1)));  // a Thursday
    // With the default first day, Thursday 1 February 1900 falls in cell 5, so the 28th is cell 32
    // and cell 33 is already blank.
    EXPECT_EQ(feb1900->views().front()->cell(32)->dayOfMonth(), 28);
    EXPECT_EQ(feb1900->views().front()->cell(33)->dayOfMonth(), 0);
    auto september = open(request(1, toDay(2024, 9, 10), 2));
    EXPECT_EQ(september->views().front()->cell(7)->dayOfMonth(), 1);
}

// The fixed clock's today is the 15th, and opening three days later stays in that month, so
// exactly one cell, day 15, is marked as today.
TEST_F(Window, TodayIsMarkedOnlyInItsMonth) {
    auto window = open(request(1, clock.today() + 3));
    const MonthView* view = window->views().front();
    int todayCells = 0;
    for (int cell = 1; cell <= 42; ++cell) {
        todayCells += view->cell(cell)->isToday() ? 1 : 0;
        if (view->cell(cell)->isToday()) {
            EXPECT_EQ(view->cell(cell)->dayOfMonth(), 15);
        }
    }
    EXPECT_EQ(todayCells, 1);
    // The same view pointer is read after navigation, so the window must refill its existing views
    // rather than replace them.
    button(window.get(), "Next Month")->click();
    for (int cell = 1; cell <= 42; ++cell) {
        EXPECT_FALSE(view->cell(cell)->isToday());
    }
}

TEST_F(Window, NavigationButtonsAndDayClicks) {
    // February 2023 has no 31st, so Next Month from 31 January runs on three days into March, and
    // the later steps keep day 3.
    auto window = open(request(1, toDay(2023, 1, 31)));
    button(window.get(), "Next Month")->click();
    EXPECT_EQ(window->picked(), toDay(2023, 3, 3));
    button(window.get(), "Previous Month")->click();
    EXPECT_EQ(window->picked(), toDay(2023, 2, 3));
    button(window.get(), "Next Year")->click();
    EXPECT_EQ(window->picked(), toDay(2024, 2, 3));
    button(window.get(), "Previous Year")->click();
    button(window.get(), "Previous Year")->click();
    EXPECT_EQ(window->picked(), toDay(2022, 2, 3));
    EXPECT_EQ(window->heading(), QStringLiteral("3 February 2022"));
    button(window.get(), "Today")->click();
    // The fixed today is in June 2024, so the cell named "20" picks 20 June 2024, and cell 42 of
    // that month is blank.
    EXPECT_EQ(window->picked(), clock.today());
    button(window.get(), "20")->click();
    EXPECT_EQ(window->picked(), toDay(2024, 6, 20));
    // A blank cell does nothing.
    window->views().front()->cell(42)->click();
    EXPECT_EQ(window->picked(), toDay(2024, 6, 20));
    // A double click on a day picks it and accepts the dialog in Replace mode.
    QTest::mouseDClick(button(window.get(), "7"), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->outcome().day, toDay(2024, 6, 7));
    EXPECT_EQ(window->outcome().mode, PasteMode::Replace);
}

// Each paste button must accept with its own mode and the date reached by Next Month, 1 March to 1
// April 2024; returnsText is set because the insert buttons appear only for text targets.
TEST_F(Window, PasteButtonsCloseWithTheirModes) {
    const std::pair<const char*, PasteMode> buttons[] = {
        {"Paste and exit", PasteMode::Replace},
        {"Insert at beginning", PasteMode::AtBeginning},
        {"Insert at end", PasteMode::AtEnd},
        {"Insert at cursor", PasteMode::AtCursor},
    };
    for (const auto& [name, mode] : buttons) {
        PickerRequest r = request(1, toDay(2024, 3, 1));
        r.returnsText = true;
        auto window = open(r);
        button(window.get(), "Next Month")->click();
        button(window.get(), name)->click();
        EXPECT_EQ(window->result(), QDialog::Accepted) << name;
        EXPECT_EQ(window->outcome().mode, mode) << name;
        EXPECT_EQ(window->outcome().day, toDay(2024, 4, 1)) << name;
    }
    // Date fields get no insert buttons.
    auto dateField = open(request(1, toDay(2024, 3, 1)));
    EXPECT_EQ(button(dateField.get(), "Insert at cursor"), nullptr);
}

TEST_F(Window, ExitAndCloseBoxLeaveNothingToPaste) {
    // Exit restores the date the window opened with, even after Next Year moved it.
    auto window = open(request(1, toDay(2024, 3, 1)));
    window->show();
    button(window.get(), "Next Year")->click();
    button(window.get(), "Exit do not paste")->click();
    EXPECT_EQ(window->outcome().mode, PasteMode::None);
    EXPECT_EQ(window->picked(), toDay(2024, 3, 1));

    // The window's close box counts as a rejection and also leaves nothing to paste.
    auto closed = open(request(2, toDay(2024, 3, 1)));
    closed->show();
    button(closed.get(), "Next Year")->click();
    closed->close();
    EXPECT_EQ(closed->result(), QDialog::Rejected);
    EXPECT_EQ(closed->outcome().mode, PasteMode::None);
}

// The requested place positions the window when shown, and the outcome reports where it stood when
// it closed.
TEST_F(Window, OpensWhereItWasLastClosed) {
    PickerRequest r = request(1, toDay(2024, 3, 1));
    r.place = {140, 90};
    auto window = open(r);
    window->show();
    EXPECT_EQ(window->pos(), QPoint(140, 90));
    window->QWidget::move(QPoint(200, 120));
    button(window.get(), "Paste and exit")->click();
    EXPECT_EQ(window->outcome().place.x, 200);
    EXPECT_EQ(window->outcome().place.y, 120);
}

TEST_F(Window, EachStyleOffersItsControlsAllNamed) {
    // One row per style: its number of day cells and which controls it must show.
    struct Offer {
        int style;
        int cells;
        bool paste, range, picture, calculator, fullNames, yearButtons, monthButtons;
    };
    const Offer offers[] = {
        {1, 42, true, true, false, false, false, true, true},
        {2, 42, true, false, false, false, false, true, true},
        {3, 42, true, false, false, false, false, true, true},
        {4, 42, true, false, false, false, true, true, true},
        {5, 42, true, false, true, false, false, true, true},
        {6, 42, true, false, false, false, true, true, true},
        {7, 504, true, false, false, false, false, true, false},
        {8, 126, true, false, true, false, false, true, true},
        {9, 42, false, false, false, false, false, false, true},
        {10, 42, true, false, false, true, false, true, true},
    };
    for (const Offer& o : offers) {
        PickerRequest r = request(o.style, toDay(2024, 3, 1));
        // A range limit of 1 and a text target let the range and insert buttons appear wherever a
        // style allows them.
        r.range.limit = 1;
        r.returnsText = true;
        auto window = open(r);
        const QString style = QString::number(o.style);
        EXPECT_EQ(countCells(*window), o.cells) << o.style;
        EXPECT_EQ(button(window.get(), "Paste and exit") != nullptr, o.paste) << o.style;
        // Style 7 offers paste buttons but never Insert at cursor.
        EXPECT_EQ(button(window.get(), "Insert at cursor") != nullptr, o.paste && o.style != 7)
            << o.style;
        EXPECT_EQ(button(window.get(), "From") != nullptr, o.range) << o.style;
        EXPECT_EQ(button(window.get(), "Calendar Images") != nullptr, o.picture) << o.style;
        EXPECT_EQ(window->calculator() != nullptr, o.calculator) << o.style;
        EXPECT_EQ(button(window.get(), "Next Year") != nullptr, o.yearButtons) << o.style;
        EXPECT_EQ(button(window.get(), "Next Month") != nullptr, o.monthButtons) << o.style;
        EXPECT_NE(button(window.get(), "Today"), nullptr) << o.style;
        EXPECT_NE(button(window.get(), "Options"), nullptr) << o.style;
        EXPECT_EQ(window->views().front()->dayName(1)->text(),
                  o.fullNames ? QStringLiteral("Sunday") : QStringLiteral("S"))
            << o.style;
        // Every button needs an accessible name, except day cells that show no day.
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            const auto* cell = qobject_cast<const DayCell*>(b);
            if (cell == nullptr || cell->dayOfMonth() > 0) {
                EXPECT_FALSE(b->accessibleName().isEmpty())
                    << o.style << " " << b->objectName().toStdString();
            }
        }
    }
    // Style 7 shows the whole year; style 8 the months around the picked one.
    auto year = open(request(7, toDay(2024, 3, 1)));
    // views() holds the months in order, so index 1 is February; with the default first day its
    // Thursday 1st is cell 5.
    EXPECT_EQ(year->views()[1]->cell(5)->dayOfMonth(), 1);  // 1 February 2024 is a Thursday
    EXPECT_EQ(year->heading(), QStringLiteral("2024"));
    auto three = open(request(8, toDay(2024, 1, 10)));
    // Style 8 puts the picked month in the middle view, with the months before and after it on
    // either side.
    EXPECT_EQ(three->views()[0]->firstOfMonth(), toDay(2023, 12, 1));
    EXPECT_EQ(three->views()[2]->firstOfMonth(), toDay(2024, 2, 1));
    // No options button when the scheme turns it off.
    SchemeRecord quiet = saveScheme(4);
    quiet.displayOptions = 0;
    ASSERT_TRUE(SchemeFile(schemePath()).save(quiet));
    EXPECT_EQ(button(open(request(1, 80000, 4)).get(), "Options"), nullptr);
}

TEST_F(Window, ButtonsColoursAndWallpaperComeFromTheScheme) {
    // A small solid tile is written into the test folder so its colour can be read back from the
    // window's palette brush.
    const QString tile = QString::fromStdString((folder.path() / "tile.png").string());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(tile));
    SchemeRecord record = saveScheme(3);
    record.nextMonth = "Mois suivant";
    record.weekendColor = "255";  // a Windows colour number: red
    record.wallpaper = tile.toStdString();
    ASSERT_TRUE(SchemeFile(schemePath()).save(record));
    auto window = open(request(1, toDay(2024, 3, 1), 3));
    // The button is found by the label from the scheme, and the same text must serve as its
    // tooltip.
    QAbstractButton* next = button(window.get(), "Mois suivant");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->toolTip(), QStringLiteral("Mois suivant"));
    // March 2024's cell 1 is a blank weekend column here, and it still takes the scheme's weekend
    // colour.
    EXPECT_EQ(window->views().front()->cell(1)->textColor(), QColor(255, 0, 0));
    const QBrush wallpaper = window->palette().brush(QPalette::Window);
    ASSERT_FALSE(wallpaper.texture().isNull());
    EXPECT_EQ(wallpaper.texture().toImage().pixelColor(3, 3), QColor(10, 200, 30));
}

// KALENDO.INI is opened by a relative name, so the working directory moves into the temporary
// folder and back at the end.
TEST_F(Window, HelpKeywordFromTheSchemeElseFromTheIni) {
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    QFile ini(QStringLiteral("KALENDO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
    // The [Other] section also names CAL10, but only the [options] value may count; cal1 written
    // in lower case must still match style 1.
    ini.write("[Other]\nCAL10=wrong\n[options]\ncal1=~Month\nCAL9=~Small\nCAL10=~Calculator\n");
    ini.close();

    NoticeSeam seam;
    auto calculator = open(request(10, 80000));
    // Ctrl+F11 on the month view raises a notice carrying the help keyword, which the seam records
    // instead of showing.
    QTest::keyClick(calculator->views().front(), Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(seam.shown().size(), 1u);
    EXPECT_EQ(seam.shown()[0].title, QStringLiteral("Merix Software:Add Help ID"));
    EXPECT_EQ(seam.shown()[0].text, QStringLiteral("~Calculator"));
    EXPECT_EQ(open(request(1, 80000))->helpKeyword(), QStringLiteral("~Month"));
    // Style 5 has no ini entry, so its keyword is empty and the window sets no helpKeyword
    // property at all.
    EXPECT_EQ(open(request(5, 80000))->helpKeyword(), QString());
    // The calling program's help key reads the keyword from the window.
    EXPECT_EQ(open(request(1, 80000))->property("helpKeyword").toString(), QStringLiteral("~Month"));
    EXPECT_FALSE(open(request(5, 80000))->property("helpKeyword").isValid());

    // A help file named in the scheme wins over the ini entry for the same style.
    SchemeRecord record = saveScheme(6);
    record.helpFile = "~SchemeHelp";
    ASSERT_TRUE(SchemeFile(schemePath()).save(record));
    EXPECT_EQ(open(request(10, 80000, 6))->helpKeyword(), QStringLiteral("~SchemeHelp"));
    EXPECT_EQ(open(request(10, 80000, 6))->property("helpKeyword").toString(),
              QStringLiteral("~SchemeHelp"));
    QDir::setCurrent(old);
}

// 5 February 2024 is a Monday in a leap year: weekdays count from Sunday as 1, the first quarter
// holds 31 + 29 + 31 = 91 days, the day number is 31 + 5 = 36 of 366, and the Julian text joins
// the year with the three-digit day.
TEST_F(Window, CalculatorShowsThePickedDatesFacts) {
    auto window = open(request(10, toDay(2024, 2, 5)));  // a Monday
    const CalculatorPanel* panel = window->calculator();
    EXPECT_EQ(panel->fact(CalculatorPanel::DayOfWeek), QStringLiteral("2 - Monday"));
    EXPECT_EQ(panel->fact(CalculatorPanel::WorkDay), QStringLiteral("Yes"));
    EXPECT_EQ(panel->fact(CalculatorPanel::WeekNumber), QStringLiteral("6"));
    EXPECT_EQ(panel->fact(CalculatorPanel::Month), QStringLiteral("February"));
    EXPECT_EQ(panel->fact(CalculatorPanel::Quarter), QStringLiteral("1st - 91"));
    EXPECT_EQ(panel->fact(CalculatorPanel::LeapYear), QStringLiteral("Yes"));
    EXPECT_EQ(panel->fact(CalculatorPanel::DayNumber), QStringLiteral("36 / 366"));
    EXPECT_EQ(panel->fact(CalculatorPanel::Julian), QStringLiteral("2024036"));
    // The Left key moves the pick one day back to Sunday 4 February, and the panel refreshes at
    // once.
    QTest::keyClick(window->views().front(), Qt::Key_Left);
    EXPECT_EQ(panel->fact(CalculatorPanel::DayOfWeek), QStringLiteral("1 - Sunday"));
    EXPECT_EQ(panel->fact(CalculatorPanel::WorkDay), QStringLiteral("No"));
}

// From 15 January 2020 to 20 March 2021 is one year to 15 January 2021, two months to 15 March and
// five days to the 20th.
TEST_F(Window, CalculatorSpanFollowsTheTicks) {
    auto window = open(request(10, toDay(2021, 3, 20)));
    CalculatorPanel* panel = window->calculator();
    // Both dates start on the picked date.
    EXPECT_EQ(panel->start(), toDay(2021, 3, 20));
    EXPECT_EQ(panel->end(), toDay(2021, 3, 20));
    // Each Set button copies the window's current pick into the panel, so setPicked must come
    // first.
    window->setPicked(toDay(2020, 1, 15));
    button(window.get(), "Set start date")->click();
    window->setPicked(toDay(2021, 3, 20));
    button(window.get(), "Set end date")->click();
    auto figures = [panel] {
        const SpanFigures& f = panel->figures();
        return std::to_string(f.years) + "y " + std::to_string(f.months) + "m " +
               std::to_string(f.days) + "d";
    };
    EXPECT_EQ(figures(), "1y 2m 5d");
    // Units are ticked as years, months, days, and an unticked unit's share moves into the next
    // smaller ticked one: without years, 12 + 2 = 14 months; without months, 15 January to 20
    // March 2021 is 31 + 28 + 5 = 64 days; days alone add the 366 days of 2020 for 430.
    panel->setUnits({false, true, true});
    EXPECT_EQ(figures(), "0y 14m 5d");
    panel->setUnits({true, false, true});
    EXPECT_EQ(figures(), "1y 0m 64d");
    panel->setUnits({false, false, true});
    EXPECT_EQ(figures(), "0y 0m 430d");
    panel->setUnits({true, true, false});  // days keep their last figure
    EXPECT_EQ(figures(), "1y 2m 430d");
    // An end before the start moves the start to it.
    panel->setUnits({true, true, true});
    panel->setEnd(toDay(2019, 5, 1));
    EXPECT_EQ(panel->start(), toDay(2019, 5, 1));
    EXPECT_EQ(figures(), "0y 0m 0d");
}

// Entries are numbered 1 to 12 while the saved list starts at 0, so March is pictures[2]; accept
// writes all twelve names into scheme 5, untouched months as empty and long paths whole.
TEST_F(Window, MonthlyImagesWritesTheTwelveNames) {
    saveScheme(5);
    const PickerScheme scheme(schemePath(), 5);
    ImagesDialog dialog(scheme, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Monthly Images"));
    const QString longName =
        QStringLiteral("/srv/pictures/calendar/winter/a-rather-long-file-name-for-march.png");
    dialog.entry(3)->setText(longName);
    dialog.entry(12)->setText(QStringLiteral("dec.png"));
    dialog.accept();
    const auto saved = SchemeFile(schemePath()).load(5);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->pictures[2], longName.toStdString());
    EXPECT_EQ(saved->pictures[11], "dec.png");
    EXPECT_EQ(saved->pictures[0], "");
}

}  // namespace
}  // namespace kalendo
