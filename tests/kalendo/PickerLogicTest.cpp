// What the picker windows rest on: pasting into the field's text, the calculator's span and
// the limits of the picked date.
#include <gtest/gtest.h>

#include "DateSpan.h"
#include "PasteText.h"
#include "PickerMoves.h"
#include "Reference.h"
#include "WorkingScheme.h"

namespace kalendo {
namespace {

using namespace test;

TEST(PasteText, TheFourModesOnAbc) {
    const std::string date = "07/12/2026";
    EXPECT_EQ(combinePaste(PasteMode::Replace, "abc", date, 2), date);
    EXPECT_EQ(combinePaste(PasteMode::AtBeginning, "abc", date, 2), date + " abc");
    EXPECT_EQ(combinePaste(PasteMode::AtEnd, "abc", date, 2), "abc " + date);
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "abc", date, 2), "a " + date + " bc");
    EXPECT_EQ(combinePaste(PasteMode::None, "abc", date, 2), "");
}

TEST(PasteText, PartsLoseTrailingBlanksAndEmptyPartsAddNoBlank) {
    EXPECT_EQ(combinePaste(PasteMode::AtEnd, "abc   ", "D", 0), "abc D");
    EXPECT_EQ(combinePaste(PasteMode::AtBeginning, "   ", "D", 0), "D");
    // Only trailing blanks go: the blank after the caret stays with the tail.
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "ab  cd", "D", 4), "ab D  cd");
    // Caret before the first character, and past the end of the text.
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "abc", "D", 1), "D abc");
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "abc", "D", 0), "D abc");
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "abc", "D", 40), "abc D");
    // The caret counts characters, not bytes.
    EXPECT_EQ(combinePaste(PasteMode::AtCursor, "\xC3\xA9t\xC3\xA9", "D", 2),
              "\xC3\xA9 D t\xC3\xA9");
}

struct SpanCase {
    int startY, startM, startD, endY, endM, endD;
    SpanUnits units;
    std::int64_t years, months, days;
};

TEST(DateSpan, FiguresInTheTickedUnits) {
    const SpanUnits all{true, true, true};
    const SpanCase cases[] = {
        {2020, 1, 15, 2021, 3, 20, all, 1, 2, 5},
        // The end's day of the month before the start's: one month less, the days counted
        // from the start moved on by the months shown.
        {2020, 11, 20, 2021, 2, 10, all, 0, 2, 21},
        {2020, 3, 20, 2021, 3, 10, all, 0, 11, 18},
        {2020, 1, 1, 2020, 12, 31, all, 0, 11, 30},
        {2020, 2, 29, 2021, 2, 28, all, 0, 11, 30},
        {2021, 1, 31, 2021, 3, 2, all, 0, 1, 2},  // from 28 February on
        {2020, 1, 15, 2021, 3, 20, {true, false, true}, 1, 0, 64},
        {2020, 1, 15, 2021, 3, 20, {false, true, true}, 0, 14, 5},
        {2020, 1, 15, 2021, 3, 20, {false, false, true}, 0, 0, 430},
        {2024, 6, 1, 2024, 6, 1, all, 0, 0, 0},
    };
    for (const SpanCase& c : cases) {
        const SpanFigures f = dateSpan(toDay(c.startY, c.startM, c.startD),
                                       toDay(c.endY, c.endM, c.endD), c.units, 999);
        EXPECT_EQ(f.years, c.years) << c.startY << "-" << c.startM << "-" << c.startD;
        EXPECT_EQ(f.months, c.months) << c.startY << "-" << c.startM << "-" << c.startD;
        EXPECT_EQ(f.days, c.days) << c.startY << "-" << c.startM << "-" << c.startD;
        EXPECT_FALSE(f.endBeforeStart);
    }
}

TEST(DateSpan, DaysUntickedKeepTheirFigureAndAnEarlyEndMovesTheStart) {
    const SpanFigures kept =
        dateSpan(toDay(2020, 1, 15), toDay(2021, 3, 20), {true, true, false}, 77);
    EXPECT_EQ(kept.years, 1);
    EXPECT_EQ(kept.months, 2);
    EXPECT_EQ(kept.days, 77);

    const SpanFigures early =
        dateSpan(toDay(2021, 3, 20), toDay(2020, 1, 15), {true, true, true}, 77);
    EXPECT_TRUE(early.endBeforeStart);
    EXPECT_EQ(early.start, toDay(2020, 1, 15));
    EXPECT_EQ(early.years + early.months + early.days, 0);

    const SpanFigures noEnd = dateSpan(toDay(2021, 3, 20), 0, {true, true, true}, 77);
    EXPECT_FALSE(noEnd.endBeforeStart);
    EXPECT_EQ(noEnd.years + noEnd.months + noEnd.days, 0);
}

TEST(PickerMoves, PickedDateStaysInsideTheCalendar) {
    const WorkingScheme scheme;
    EXPECT_EQ(clampPickable(-50), 4);
    EXPECT_EQ(applyMove(PickerMove::DayBack, 4, scheme, 80000), 4);
    EXPECT_EQ(applyMove(PickerMove::PreviousYear, toDay(1801, 6, 1), scheme, 80000), 4);
    EXPECT_EQ(lastPickable(), toDay(9999, 12, 31));
    EXPECT_EQ(applyMove(PickerMove::NextMonth, toDay(9999, 12, 15), scheme, 80000),
              toDay(9999, 12, 31));
}

}  // namespace
}  // namespace kalendo
