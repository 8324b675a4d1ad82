#include "WorkDays.h"

#include <gtest/gtest.h>

#include "DateFunctions.h"
#include "LocaleForms.h"
#include "Reference.h"
#include "WorkingScheme.h"

namespace kalendo {
namespace {

using namespace test;

WorkingScheme schemeWith(std::array<std::uint8_t, 7> workDays, int firstDay = 1) {
    SchemeRecord record = SchemeRecord::defaults();
    record.workDay = workDays;
    record.firstDay = static_cast<std::uint8_t>(firstDay);
    return WorkingScheme(record);
}

bool isWork(const std::array<std::uint8_t, 7>& flags, std::int64_t day) {
    return flags[weekday{toSysDays(day)}.c_encoding()] != 0;
}

const std::array<std::array<std::uint8_t, 7>, 4> kPatterns = {{
    {0, 1, 1, 1, 1, 1, 0},  // Monday to Friday
    {0, 1, 1, 1, 1, 1, 1},  // six days
    {1, 0, 0, 0, 0, 0, 0},  // Sunday only
    {0, 0, 1, 0, 1, 0, 1},  // Tuesday, Thursday, Saturday
}};

TEST(WorkDays, NextAndBetweenAgreeWithCountingDayByDay) {
    for (const auto& flags : kPatterns) {
        for (int firstDay = 1; firstDay <= 7; firstDay += 3) {
            const WorkingScheme scheme = schemeWith(flags, firstDay);
            for (std::int32_t from = kFirst; from <= kLast; from += 997) {
                std::int64_t next = from + 1;
                while (!isWork(flags, next)) {
                    ++next;
                }
                ASSERT_EQ(nextWorkDay(from, scheme), next);
                std::int64_t count = 0;
                for (std::int32_t to = from; to <= from + 60; ++to) {
                    ASSERT_EQ(workDaysBetween(from, to, scheme), count) << from << ".." << to;
                    count += isWork(flags, to + 1) ? 1 : 0;
                }
                ASSERT_EQ(workDaysBetween(from, from - 5, scheme), 0);
            }
        }
    }
}

TEST(WorkDays, NthWorkDayStepsOverRestDaysBothWays) {
    for (const auto& flags : kPatterns) {
        const WorkingScheme scheme = schemeWith(flags);
        const std::int32_t start = toDay(2024, 3, 8);
        std::int64_t forward = start;
        std::int64_t backward = start;
        for (int n = 1; n <= 40; ++n) {
            do {
                ++forward;
            } while (!isWork(flags, forward));
            do {
                --backward;
            } while (!isWork(flags, backward));
            ASSERT_EQ(nthWorkDay(start, n, scheme), forward);
            ASSERT_EQ(nthWorkDay(start, -n, scheme), backward);
        }
    }
}

TEST(WorkDays, BusinessPlusByUnit) {
    const WorkingScheme scheme = schemeWith(kPatterns[0]);
    const std::int32_t friday = toDay(2024, 3, 8);
    const std::int32_t monday = toDay(2024, 3, 11);
    EXPECT_EQ(workDayPlus(friday, 1, 1, scheme), monday);
    EXPECT_EQ(workDayPlus(friday, 0, 1, scheme), monday);  // a count of 0 counts as 1
    EXPECT_EQ(workDayPlus(friday, 5, 1, scheme), toDay(2024, 3, 15));
    EXPECT_EQ(workDayPlus(toDay(2024, 3, 2), 1, 2, scheme), toDay(2024, 3, 11));
    // 31 January + 1 month runs on to 2 March 2024, a Saturday: the next work day.
    EXPECT_EQ(workDayPlus(toDay(2024, 1, 31), 1, 3, scheme), toDay(2024, 3, 4));
    EXPECT_EQ(workDayPlus(toDay(2024, 1, 15), 14, 3, scheme), toDay(2025, 3, 17));
    EXPECT_EQ(workDayPlus(toDay(2024, 1, 15), -1, 3, scheme), toDay(2023, 12, 15));
    // 29 February + 1 year is 1 March 2025, a Saturday.
    EXPECT_EQ(workDayPlus(toDay(2024, 2, 29), 1, 4, scheme), toDay(2025, 3, 3));
    EXPECT_EQ(workDayPlus(toDay(2024, 2, 29), 4, 4, scheme), toDay(2028, 2, 29));
    EXPECT_EQ(workDayPlus(friday, 3, 9, scheme), friday + 1);
}

TEST(WorkDays, SchemeWithoutWorkDaysGivesZero) {
    const WorkingScheme scheme = schemeWith({0, 0, 0, 0, 0, 0, 0});
    const std::int32_t day = toDay(2024, 3, 8);
    EXPECT_EQ(nextWorkDay(day, scheme), 0);
    EXPECT_EQ(workDaysBetween(day, day + 100, scheme), 0);
    for (int unit = 1; unit <= 4; ++unit) {
        EXPECT_EQ(workDayPlus(day, 2, unit, scheme), 0) << unit;
    }
}

TEST(WorkDays, LargeCountsNeedNoDayByDayWalk) {
    const WorkingScheme scheme = schemeWith(kPatterns[0]);
    const std::int32_t monday = toDay(2024, 3, 11);
    EXPECT_EQ(nthWorkDay(monday, 5'000'000, scheme), monday + 7'000'000);
    EXPECT_EQ(workDaysBetween(monday - 1, monday - 1 + 7'000'000, scheme), 5'000'000);
}

TEST(WorkDays, ZeroDatesInBusinessDays) {
    const FixedClock clock(toDay(2024, 3, 8), 1);
    const LocaleForms locale("C");
    const DateFunctions functions(clock, locale);
    const WorkingScheme scheme;
    EXPECT_EQ(functions.businessDays(0, toDay(2024, 3, 15), scheme), 5);  // from today
    EXPECT_EQ(functions.businessDays(toDay(2024, 3, 1), 0, scheme), 0);
    EXPECT_EQ(functions.nextBusinessDay(0, scheme), toDay(2024, 3, 11));
    EXPECT_EQ(functions.businessPlus(0, 1, 1, scheme), toDay(2024, 3, 11));
}

}  // namespace
}  // namespace kalendo
