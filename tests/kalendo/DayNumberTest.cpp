#include "DayNumber.h"

#include <gtest/gtest.h>

#include "Reference.h"

namespace kalendo {
namespace {

using namespace test;

TEST(DayNumber, MatchesChronoEveryDayFrom1801To2200) {
    for (std::int32_t day = kFirst - 400; day <= kLast; ++day) {
        const year_month_day expected = toDate(day);
        const CivilDate civil = civilDate(day);
        ASSERT_EQ(civil.year, int(expected.year())) << day;
        ASSERT_EQ(civil.month, unsigned(expected.month())) << day;
        ASSERT_EQ(civil.day, unsigned(expected.day())) << day;
        ASSERT_EQ(dayNumber(civil.year, civil.month, civil.day), day);
        ASSERT_EQ(weekdayIndex(day), int(weekday{toSysDays(day)}.c_encoding()));
        ASSERT_EQ(daysInMonth(civil.year, civil.month),
                  int(unsigned((expected.year() / expected.month() / last).day())));
    }
}

TEST(DayNumber, AnchorsOfTheCount) {
    EXPECT_EQ(dayNumber(1801, 1, 1), 4);
    EXPECT_EQ(dayNumber(1800, 12, 28), 0);
    EXPECT_EQ(weekdayIndex(7), 0);  // multiples of 7 are Sundays
    EXPECT_EQ(weekdayIndex(-7), 0);
    EXPECT_EQ(civilDate(-1).day, 27);
}

TEST(DayNumber, CarriesMonthsAndDaysIntoNeighbours) {
    EXPECT_EQ(dayNumber(2024, 0, 15), dayNumber(2023, 12, 15));
    EXPECT_EQ(dayNumber(2024, -1, 1), dayNumber(2023, 11, 1));
    EXPECT_EQ(dayNumber(2024, 13, 1), dayNumber(2025, 1, 1));
    EXPECT_EQ(dayNumber(2024, 27, 3), dayNumber(2026, 3, 3));
    EXPECT_EQ(dayNumber(2023, 2, 31), dayNumber(2023, 3, 3));
    EXPECT_EQ(dayNumber(2024, 2, 31), dayNumber(2024, 3, 2));
    EXPECT_EQ(dayNumber(2024, 3, 0), dayNumber(2024, 2, 29));
    EXPECT_EQ(dayNumber(2024, 1, 400), dayNumber(2024, 1, 1) + 399);
}

TEST(DayNumber, LeapYearsFollowTheCenturyRule) {
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_FALSE(isLeapYear(2023));
}

}  // namespace
}  // namespace kalendo
