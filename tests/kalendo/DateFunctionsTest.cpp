/*
 * Checks DateFunctions against std::chrono and worked examples, with a fixture that pins the clock
 * to 10:00 on Saturday 15 June 2024 and uses the "C" locale and a default WorkingScheme. Days are
 * day numbers made by toDay, and times are hundredths of a second past midnight plus one. A 0 date
 * or time usually means the fixed now, with the exceptions checked below. Star dates pack a day
 * and a time into one double, and the StarDate tests check that splitStarDate gives them back.
 */
#include "DateFunctions.h"

#include <gtest/gtest.h>

#include "LocaleForms.h"
#include "Reference.h"
#include "StarDate.h"
#include "WorkingScheme.h"

namespace kalendo {
namespace {

using namespace test;

// Midnight is 1 and 23:59:59.99 is 8,640,000, leaving 0 free to mean now; hms(10, 0, 0) is
// 3,600,001.
constexpr std::int32_t hms(int h, int m, int s, int hundredths = 0) {
    return ((h * 60 + m) * 60 + s) * 100 + hundredths + 1;
}

class DateFunctionsTest : public ::testing::Test {
  protected:
    const std::int32_t today = toDay(2024, 6, 15);  // a Saturday
    FixedClock clock{today, hms(10, 0, 0)};
    LocaleForms locale{"C"};
    DateFunctions functions{clock, locale};
    WorkingScheme scheme;
};

TEST_F(DateFunctionsTest, YearAndMonthFiguresAgreeWithChrono) {
    // Walks every day number from kFirst to kLast; ASSERT stops at the first disagreement and
    // reports its day.
    for (std::int32_t day = kFirst; day <= kLast; ++day) {
        const year_month_day date = toDate(day);
        const year_month_day_last monthEnd = date.year() / date.month() / last;
        const int daysInYear = date.year().is_leap() ? 366 : 365;
        const int q = (int(unsigned(date.month())) - 1) / 3 + 1;
        // Quarter length counts both ends: the first quarter of 2024 spans 90 days from 1 January
        // to 31 March, plus 1 gives 91.
        const int quarterLength = (sys_days{date.year() / month(q * 3) / last} -
                                   sys_days{date.year() / month(q * 3 - 2) / 1})
                                      .count() +
                                  1;
        ASSERT_EQ(functions.leapYear(day), date.year().is_leap() ? 1 : 0) << day;
        ASSERT_EQ(functions.month(day), int(unsigned(date.month())));
        ASSERT_EQ(functions.dayOfYear(day),
                  (sys_days{date} - sys_days{date.year() / January / 1}).count() + 1);
        ASSERT_EQ(functions.endMonth(day), toDay(year_month_day{monthEnd}));
        ASSERT_EQ(functions.daysInMonth(day), int(unsigned(monthEnd.day())));
        ASSERT_EQ(functions.quarter(day), q);
        ASSERT_EQ(functions.daysInQuarter(day), quarterLength);
        // daysLeft excludes the day itself, so 31 December gives 0.
        ASSERT_EQ(functions.daysLeft(day),
                  (sys_days{date.year() / December / 31} - sys_days{date}).count());
        ASSERT_EQ(functions.daysInYear(day), daysInYear);
    }
}

TEST_F(DateFunctionsTest, EdgeCasesOfTheYearFigures) {
    EXPECT_EQ(functions.leapYear(toDay(1900, 5, 1)), 0);
    EXPECT_EQ(functions.leapYear(toDay(2000, 5, 1)), 1);
    EXPECT_EQ(functions.leapYear(toDay(2024, 5, 1)), 1);
    EXPECT_EQ(functions.daysLeft(toDay(2023, 12, 31)), 0);
    EXPECT_EQ(functions.daysLeft(toDay(2024, 1, 1)), 365);
    // The sign follows the order: 1 January to 1 March 2024 is 31 + 29 = 60 days, and the reverse
    // is -60.
    EXPECT_EQ(functions.daysBetween(toDay(2024, 1, 1), toDay(2024, 3, 1)), 60);
    EXPECT_EQ(functions.daysBetween(toDay(2024, 3, 1), toDay(2024, 1, 1)), -60);
    EXPECT_EQ(functions.daysBetween(0, toDay(2024, 3, 1)), 0);  // no "today" here
    EXPECT_EQ(functions.daysBetween(toDay(2024, 3, 1), 0), 0);
    // A date of 0 is today.
    EXPECT_EQ(functions.dayOfYear(0), functions.dayOfYear(today));
    // Day 0 is the fixed Saturday, which is 7 when weeks start on Sunday.
    EXPECT_EQ(functions.dow(0, scheme), 7);
    EXPECT_EQ(functions.quarterText(toDay(2024, 2, 1), scheme), "1st");
    EXPECT_EQ(functions.quarterText(toDay(2024, 12, 1), scheme), "4th");
}

TEST_F(DateFunctionsTest, WorkDayFlagsByWeekday) {
    // dow counts from the scheme's first day, so Sunday is 1 by default and Monday is 1 once
    // firstDay is 2; weekday gives 0 for a Saturday, and the next business day after Friday 14
    // June is Monday 17.
    EXPECT_EQ(functions.dow(toDay(2024, 6, 16), scheme), 1);      // Sunday
    EXPECT_EQ(functions.weekday(toDay(2024, 6, 15), scheme), 0);  // Saturday
    EXPECT_EQ(functions.nextBusinessDay(toDay(2024, 6, 14), scheme), toDay(2024, 6, 17));
    SchemeRecord monday = SchemeRecord::defaults();
    monday.firstDay = 2;
    const WorkingScheme mondayFirst(monday);
    EXPECT_EQ(functions.dow(toDay(2024, 6, 17), mondayFirst), 1);
    EXPECT_EQ(functions.endWeek(toDay(2024, 6, 19), mondayFirst), toDay(2024, 6, 23));
}

TEST_F(DateFunctionsTest, DatePlusKeepsTheDayAndRunsOn) {
    // The second argument is a count and the third a unit: 1 days, 2 weeks, 3 months, 4 years;
    // unit 7 gives 0. Month and year steps keep the day number and let an impossible date run on,
    // so 31 January plus a month is 2 March in 2024 and 3 March in 2023, and 29 February 2024 plus
    // a year is 1 March 2025.
    EXPECT_EQ(functions.datePlus(toDay(2024, 1, 31), 1, 3), toDay(2024, 3, 2));
    EXPECT_EQ(functions.datePlus(toDay(2023, 1, 31), 1, 3), toDay(2023, 3, 3));
    EXPECT_EQ(functions.datePlus(toDay(2024, 5, 31), -3, 3), toDay(2024, 3, 2));
    EXPECT_EQ(functions.datePlus(toDay(2024, 1, 10), 25, 3), toDay(2026, 2, 10));
    EXPECT_EQ(functions.datePlus(toDay(2024, 2, 29), 1, 4), toDay(2025, 3, 1));
    EXPECT_EQ(functions.datePlus(toDay(2024, 2, 28), 10, 1), toDay(2024, 3, 9));
    EXPECT_EQ(functions.datePlus(toDay(2024, 2, 28), 2, 2), toDay(2024, 3, 13));
    EXPECT_EQ(functions.datePlus(toDay(2024, 2, 28), 0, 1), toDay(2024, 2, 28));
    EXPECT_EQ(functions.datePlus(toDay(2024, 2, 28), 5, 7), 0);
    EXPECT_EQ(functions.datePlus(0, 1, 1), today + 1);
}

TEST_F(DateFunctionsTest, AgeCountsWholeYears) {
    const std::int32_t birth = toDay(2004, 6, 16);
    // The birthday itself counts; a 29 February birth completes a year only on 1 March in a
    // non-leap year.
    EXPECT_EQ(functions.age(birth, toDay(2024, 6, 15)), 19);
    EXPECT_EQ(functions.age(birth, toDay(2024, 6, 16)), 20);
    EXPECT_EQ(functions.age(birth, toDay(2024, 5, 30)), 19);
    EXPECT_EQ(functions.age(birth, 0), 19);  // as of today
    EXPECT_EQ(functions.age(0, toDay(2024, 6, 16)), 0);
    EXPECT_EQ(functions.age(toDay(2000, 2, 29), toDay(2001, 2, 28)), 0);
    EXPECT_EQ(functions.age(toDay(2000, 2, 29), toDay(2001, 3, 1)), 1);
}

TEST_F(DateFunctionsTest, JulianTexts) {
    const std::int32_t feb5 = toDay(2024, 2, 5);
    // Mode 1 is year and three-digit day, 2 keeps only the year's last digit, 3 the day alone, and
    // mode 9 falls back to mode 1.
    EXPECT_EQ(functions.julian(feb5, 1), "2024036");
    EXPECT_EQ(functions.julian(feb5, 2), "4036");
    EXPECT_EQ(functions.julian(feb5, 3), "036");
    EXPECT_EQ(functions.julian(feb5, 9), "2024036");
    EXPECT_EQ(functions.julian(toDay(1801, 12, 31), 1), "1801365");
}

TEST_F(DateFunctionsTest, TimeFieldsAgreeWithChrono) {
    // Steps of 97 sample the whole day; removing the extra one turns the encoded time into
    // milliseconds for hh_mm_ss.
    for (std::int32_t time = 1; time <= 8'640'000; time += 97) {
        const hh_mm_ss<milliseconds> fields{milliseconds{(time - 1) * 10LL}};
        ASSERT_EQ(functions.hour(time, false), fields.hours().count()) << time;
        ASSERT_EQ(functions.minutes(time), fields.minutes().count());
        ASSERT_EQ(functions.seconds(time), fields.seconds().count());
        const auto twelve = functions.hour(time, true);
        ASSERT_EQ(twelve, fields.hours().count() % 12 == 0 ? 12 : fields.hours().count() % 12);
    }
    EXPECT_EQ(functions.hour(hms(0, 30, 0), true), 12);
    EXPECT_EQ(functions.hour(hms(13, 15, 0), true), 1);
    // Time 0 reads the clock's 10:00.
    EXPECT_EQ(functions.hour(0, false), 10);  // now
}

TEST_F(DateFunctionsTest, TimeSpansRoundUpToTheMinute) {
    // Mode 0 gives hours:minutes, 1 hours alone, 2 minutes alone; whole-hour spans read one minute
    // over, so 9:00 to 9:00 gives 0:1 and 8:00 to the fixed 10:00 gives 2:1. A start after the end
    // wraps past midnight, and a start of 0 gives "0".
    EXPECT_EQ(functions.timeSpan(hms(9, 0, 0), hms(9, 0, 0), 0), "0:1");
    EXPECT_EQ(functions.timeSpan(1, 744'000, 0), "2:5");
    EXPECT_EQ(functions.timeSpan(1, 744'000, 1), "2");
    EXPECT_EQ(functions.timeSpan(1, 744'000, 2), "5");
    EXPECT_EQ(functions.timeSpan(hms(23, 0, 0), hms(1, 0, 0), 0), "2:1");  // across midnight
    EXPECT_EQ(functions.timeSpan(1, 359'999, 0), "1:0");  // 60 minutes carry into the hour
    EXPECT_EQ(functions.timeSpan(2, 1, 1), "0");          // 24 hours read 0
    EXPECT_EQ(functions.timeSpan(2, 1, 0), "24:1");
    EXPECT_EQ(functions.timeSpan(0, hms(5, 0, 0), 0), "0");
    EXPECT_EQ(functions.timeSpan(hms(8, 0, 0), 0, 0), "2:1");  // to now
}

TEST_F(DateFunctionsTest, StarDatesAreCutToTwelveCharacters) {
    // The fraction is time / 8,640,000, and the number is cut to twelve characters, so day 80,000
    // keeps six decimals and day 5,000 seven: 10:00 is 3,600,001 / 8,640,000 = 0.41666678, cut to
    // 80000.416666, while midnight's 1 / 8,640,000 survives only as 5000.0000001.
    EXPECT_DOUBLE_EQ(functions.starDate(80'000, hms(10, 0, 0)), 80000.416666);
    EXPECT_DOUBLE_EQ(functions.starDate(123'456, hms(18, 0, 0)), 123456.75);
    EXPECT_DOUBLE_EQ(functions.starDate(123'456, hms(20, 0, 0)), 123456.83333);
    EXPECT_DOUBLE_EQ(functions.starDate(5'000, 1), 5000.0000001);  // seven places
    EXPECT_DOUBLE_EQ(functions.starDate(80'000, 1), 80000.0);
    EXPECT_DOUBLE_EQ(functions.starDate(0, 0), starDate(today, hms(10, 0, 0)));
}

TEST(StarDate, WholeSecondsComeBackExactly) {
    // Steps of 100 from 1 visit only whole seconds, which must come back exactly.
    for (const std::int64_t day : {9LL, 500LL, 5'000LL, 80'000LL, 150'000LL}) {
        for (std::int32_t time = 1; time <= 8'640'000; time += 100) {
            const StarParts parts = splitStarDate(starDate(day, time));
            ASSERT_EQ(parts.day, day);
            ASSERT_EQ(parts.time, time) << day;
        }
    }
}

TEST(StarDate, OtherTimesComeBackAsATimeOfTheSameValue) {
    for (const std::int64_t day : {80'000LL, 150'000LL}) {
        // Steps of 61 reach times between whole seconds, so the split need only give a time with
        // the same star value; six decimals below day 100,000 resolve 0.000001 day, 8.64
        // hundredths, and five decimals above resolve 86.4, hence the bounds 9 and 87.
        for (std::int32_t time = 1; time <= 8'640'000; time += 61) {
            const double star = starDate(day, time);
            const StarParts parts = splitStarDate(star);
            ASSERT_EQ(parts.day, day);
            ASSERT_EQ(starDate(day, parts.time), star) << time;
            ASSERT_LT(std::abs(parts.time - time), day < 100'000 ? 9 : 87) << time;
        }
    }
}

TEST(StarDate, FullPrecisionValuesRoundToTheHundredth) {
    for (std::int32_t time = 1; time <= 8'640'000; time += 1'234) {
        // An uncut value must still round to the exact hundredth.
        const double star = 80'000 + time / 8'640'000.0;
        EXPECT_EQ(splitStarDate(star).time, time);
    }
}

TEST_F(DateFunctionsTest, StarDateTexts) {
    const double star = starDate(toDay(2024, 6, 15), hms(14, 30, 5));
    const std::string day = std::to_string(toDay(2024, 6, 15));
    // A star date of 0 gives empty text. The second argument picks the time format, 4 for 24-hour
    // h:m:s, 6 for 12-hour with PM, 1 for hours:minutes; the third gives date and time (0), date
    // only (1) or time only (2).
    EXPECT_EQ(functions.starDateText(0, 1, 0, nullptr), "");
    EXPECT_EQ(functions.starDateText(star, 4, 0, nullptr), day + " 14:30:05");
    EXPECT_EQ(functions.starDateText(star, 1, 1, nullptr), day);
    EXPECT_EQ(functions.starDateText(star, 6, 2, nullptr), "2:30:05PM");
    EXPECT_EQ(functions.starDateText(star, 99, 2, nullptr), "14:30");  // T7 in "C"
    SchemeRecord record = SchemeRecord::defaults(3);
    // returnDateFormat is a sample date whose pattern the output copies: 31 October 1959 written
    // as 1959/10/31 gives 2024/06/15.
    record.returnDateFormat = "1959/10/31";
    const WorkingScheme dated(record);
    EXPECT_EQ(functions.starDateText(star, 1, 0, &dated), "2024/06/15 14:30");
    EXPECT_EQ(functions.starDateText(starDate(toDay(2024, 6, 15), 1), 4, 2, nullptr), "00:00:00");
}

TEST_F(DateFunctionsTest, StarDateSpans) {
    const double start = starDate(toDay(2024, 6, 10), hms(9, 0, 0));
    const double end = starDate(toDay(2024, 6, 12), hms(11, 4, 30));
    // Mode 1 gives days, 2 the leftover hours:minutes and 0 both; a 0 start gives empty text, and
    // a 0 end means now, so 9:00 on 10 June to the fixed 10:00 on 15 June is 5 days 1:1.
    EXPECT_EQ(functions.starDateSpan(0, end, 0), "");
    EXPECT_EQ(functions.starDateSpan(start, end, 1), "2");
    EXPECT_EQ(functions.starDateSpan(start, end, 2), "2:5");
    EXPECT_EQ(functions.starDateSpan(start, end, 0), "2 2:5");
    // 23:00 to 01:00 the next day is two hours, not a day and two hours.
    const double late = starDate(toDay(2024, 6, 10), hms(23, 0, 0));
    const double early = starDate(toDay(2024, 6, 11), hms(1, 0, 0));
    EXPECT_EQ(functions.starDateSpan(late, early, 0), "0 2:1");
    // Mode 1 counts the change of date, so this two-hour span still reads 1 there.
    EXPECT_EQ(functions.starDateSpan(late, early, 1), "1");
    EXPECT_EQ(functions.starDateSpan(start, 0, 0), "5 1:1");  // to now
}

TEST_F(DateFunctionsTest, NowTextJoinsDateTimeAndDayName) {
    // The first argument picks the time format, 0 or 1 for hours:minutes and 4 adding seconds; the
    // second adds no day name, a short one or the full one; the "C" locale writes the date as
    // month/day/two-digit year.
    EXPECT_EQ(functions.nowText(1, 0, scheme), "06/15/24 10:00");
    EXPECT_EQ(functions.nowText(4, 1, scheme), "06/15/24 10:00:00 Sat");
    EXPECT_EQ(functions.nowText(0, 2, scheme), "06/15/24 10:00 Saturday");
}

}  // namespace
}  // namespace kalendo
