#pragma once

#include <cstdint>

namespace kalendo {

// Day numbers count from 28 December 1800: day 4 is 1 January 1801 and every multiple of 7 is a
// Sunday. 0 stands for "no date". Arithmetic is 64-bit so carried months and years cannot
// overflow on the way; callers narrow the result.
struct CivilDate {
    std::int64_t year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

bool isLeapYear(std::int64_t year);
int daysInMonth(std::int64_t year, int month);

// Months outside 1..12 and days outside the month are carried into the neighbouring months and
// years: month 0 is December of the year before, 31 February is 2 or 3 March, day 0 is the last
// day of the month before.
std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day);
CivilDate civilDate(std::int64_t day);

// 0 Sunday .. 6 Saturday.
int weekdayIndex(std::int64_t day);
int dayOfYear(std::int64_t day);

// Floor division and modulo for negative operands.
std::int64_t floorDiv(std::int64_t a, std::int64_t b);
std::int64_t floorMod(std::int64_t a, std::int64_t b);

}  // namespace kalendo
