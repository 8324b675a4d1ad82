#include <gtest/gtest.h>

#include "DateFunctions.h"
#include "LocaleForms.h"
#include "MonthGrid.h"
#include "Reference.h"
#include "WorkingScheme.h"

namespace kalendo {
namespace {

using namespace test;

WorkingScheme schemeStartingOn(int firstDay) {
    SchemeRecord record = SchemeRecord::defaults(firstDay);
    record.firstDay = static_cast<std::uint8_t>(firstDay);
    return WorkingScheme(record);
}

class EveryFirstDay : public ::testing::TestWithParam<int> {
  protected:
    FixedClock clock{toDay(2024, 6, 15), 1};
    LocaleForms locale{"C"};
    DateFunctions functions{clock, locale};
};

TEST_P(EveryFirstDay, WeekPositionsAndNamesAgreeWithChrono) {
    const int firstDay = GetParam();
    const WorkingScheme scheme = schemeStartingOn(firstDay);
    const SchemeRecord names = SchemeRecord::defaults();
    for (std::int32_t day = kFirst; day <= kLast; ++day) {
        const sys_days date = toSysDays(day);
        const int into = daysIntoWeek(date, firstDay);
        const unsigned wd = weekday{date}.c_encoding();
        ASSERT_EQ(functions.dow(day, scheme), into + 1) << day;
        ASSERT_EQ(functions.beginWeek(day, scheme), day - into);
        ASSERT_EQ(functions.endWeek(day, scheme), day - into + 6);
        ASSERT_EQ(functions.dowShort(day, scheme), names.dayShort[wd]);
        ASSERT_EQ(functions.dowLong(day, scheme), names.dayLong[wd]);
        ASSERT_EQ(functions.weekday(day, scheme), wd >= 1 && wd <= 5 ? 1 : 0);
    }
}

TEST_P(EveryFirstDay, WeeksOfYearAndMonthStartOnTheFirstDay) {
    const int firstDay = GetParam();
    const WorkingScheme scheme = schemeStartingOn(firstDay);
    for (std::int32_t day = kFirst; day <= kLast; ++day) {
        const year_month_day date = toDate(day);
        const sys_days newYear{date.year() / January / 1};
        const sys_days firstOfMonth{date.year() / date.month() / 1};
        const sys_days yearWeekStart = newYear - days{daysIntoWeek(newYear, firstDay)};
        const sys_days monthWeekStart = firstOfMonth - days{daysIntoWeek(firstOfMonth, firstDay)};
        ASSERT_EQ(functions.week(day, scheme), (toSysDays(day) - yearWeekStart).count() / 7 + 1)
            << day;
        ASSERT_EQ(functions.weekOfMonth(day, scheme),
                  (toSysDays(day) - monthWeekStart).count() / 7 + 1)
            << day;
    }
}

TEST_P(EveryFirstDay, MonthGridPutsDayOneUnderItsWeekday) {
    const int firstDay = GetParam();
    const WorkingScheme scheme = schemeStartingOn(firstDay);
    for (int y = 1801; y <= 2200; y += 7) {
        for (unsigned m = 1; m <= 12; ++m) {
            const std::int32_t first = toDay(y, m, 1);
            const MonthGrid grid(first + 9, scheme);
            const int column = daysIntoWeek(toSysDays(first), firstDay) + 1;
            const int length = int(unsigned((year{y} / month{m} / last).day()));
            for (int cell = 1; cell <= MonthGrid::kCells; ++cell) {
                const int expected =
                    cell >= column && cell < column + length ? cell - column + 1 : 0;
                ASSERT_EQ(grid.dayAt(cell), expected) << y << "-" << m << " cell " << cell;
            }
            ASSERT_EQ(grid.cellOf(first), column);
            ASSERT_EQ(grid.cellOf(first - 1), 0);
            ASSERT_EQ(grid.cellOf(first + length), 0);
        }
    }
}

TEST(MonthGrid, FebruaryOfACenturyYearHas28Days) {
    const WorkingScheme scheme;
    EXPECT_EQ(MonthGrid(toDay(1900, 2, 10), scheme).length(), 28);
    EXPECT_EQ(MonthGrid(toDay(2000, 2, 10), scheme).length(), 29);
    // 1 February 1900 was a Thursday: day 28 sits in cell 32, cell 33 stays blank.
    EXPECT_EQ(MonthGrid(toDay(1900, 2, 10), scheme).dayAt(32), 28);
    EXPECT_EQ(MonthGrid(toDay(1900, 2, 10), scheme).dayAt(33), 0);
}

INSTANTIATE_TEST_SUITE_P(Kalendo, EveryFirstDay, ::testing::Range(1, 8));

TEST(WorkingScheme, RotatesDayTablesToTheFirstDay) {
    SchemeRecord record = SchemeRecord::defaults();
    record.firstDay = 2;
    record.workDay = {1, 0, 0, 0, 0, 0, 0};  // Sunday only
    const WorkingScheme scheme(record);
    EXPECT_EQ(scheme.dayLetterAt(1), "M");
    EXPECT_EQ(scheme.dayShortAt(1), "Mon");
    EXPECT_EQ(scheme.dayLongAt(7), "Sunday");
    EXPECT_TRUE(scheme.workDayAt(7));
    EXPECT_FALSE(scheme.workDayAt(1));
    EXPECT_EQ(scheme.workDaysPerWeek(), 1);
}

TEST(WorkingScheme, FirstDayOutsideTheWeekCountsAsSunday) {
    SchemeRecord record = SchemeRecord::defaults();
    for (const std::uint8_t bad : {0, 8, 255}) {
        record.firstDay = bad;
        const WorkingScheme scheme(record);
        EXPECT_EQ(scheme.firstDay(), 1);
        EXPECT_EQ(scheme.position(7), 1);
        EXPECT_EQ(scheme.dayShortAt(1), "Sun");
    }
}

TEST(WorkingScheme, NamesLoseTheBlanksOfTheirFields) {
    SchemeRecord record = SchemeRecord::defaults();
    record.monthLong[0] = "Janvier   ";
    record.dayShort[0] = "Dim ";
    const WorkingScheme scheme(record);
    EXPECT_EQ(scheme.monthLong(1), "Janvier");
    EXPECT_EQ(scheme.dayShortAt(1), "Dim");
}

}  // namespace
}  // namespace kalendo
