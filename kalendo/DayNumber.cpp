#include "DayNumber.h"

namespace kalendo {

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the given date, month 3..14 counting
// January and February as months of the year before.
std::int64_t daysFromEra(std::int64_t year, int month, int day) {
    if (month <= 2) {
        --year;
    }
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const int shifted = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * shifted + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// 28 December 1800 counted the same way.
const std::int64_t kEpoch = daysFromEra(1800, 12, 28);

}  // namespace

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return kLengths[month - 1];
}

std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int64_t monthIndex = month - 1;
    const std::int64_t carriedYear = year + floorDiv(monthIndex, 12);
    const int carriedMonth = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    return daysFromEra(carriedYear, carriedMonth, 1) - kEpoch + (day - 1);
}

CivilDate civilDate(std::int64_t day) {
    const std::int64_t days = day + kEpoch;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    date.month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekdayIndex(std::int64_t day) {
    return static_cast<int>(floorMod(day, 7));
}

int dayOfYear(std::int64_t day) {
    return static_cast<int>(day - dayNumber(civilDate(day).year, 1, 1) + 1);
}

}  // namespace kalendo
