#include "DateFunctions.h"

#include "Clock.h"
#include "DateFormat.h"
#include "DateShift.h"
#include "DayNumber.h"
#include "StarDate.h"
#include "TimeOfDay.h"
#include "TimePicture.h"
#include "WeekMath.h"
#include "WorkDays.h"
#include "WorkingScheme.h"

namespace kalendo {

namespace {

std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

int timePictureFor(int style) {
    return style >= 1 && style <= 8 ? style : 7;
}

}  // namespace

std::int64_t DateFunctions::orToday(std::int32_t date) const {
    return date == 0 ? clock_.today() : date;
}

std::int32_t DateFunctions::orNow(std::int32_t time) const {
    return time == 0 ? clock_.now() : time;
}

std::uint8_t DateFunctions::leapYear(std::int32_t date) const {
    return isLeapYear(civilDate(orToday(date)).year) ? 1 : 0;
}

std::int32_t DateFunctions::dow(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.position(orToday(date));
}

std::string DateFunctions::dowShort(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.dayShortAt(dow(date, scheme));
}

std::string DateFunctions::dowLong(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.dayLongAt(dow(date, scheme));
}

std::int32_t DateFunctions::month(std::int32_t date) const {
    return civilDate(orToday(date)).month;
}

std::string DateFunctions::monthShort(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.monthShort(month(date));
}

std::string DateFunctions::monthLong(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.monthLong(month(date));
}

std::uint8_t DateFunctions::weekday(std::int32_t date, const WorkingScheme& scheme) const {
    return scheme.isWorkDay(orToday(date)) ? 1 : 0;
}

std::int32_t DateFunctions::week(std::int32_t date, const WorkingScheme& scheme) const {
    return weekOfYear(orToday(date), scheme);
}

std::int32_t DateFunctions::dayOfYear(std::int32_t date) const {
    return kalendo::dayOfYear(orToday(date));
}

std::int32_t DateFunctions::beginWeek(std::int32_t date, const WorkingScheme& scheme) const {
    return narrow(beginOfWeek(orToday(date), scheme));
}

std::int32_t DateFunctions::endWeek(std::int32_t date, const WorkingScheme& scheme) const {
    return narrow(beginOfWeek(orToday(date), scheme) + 6);
}

std::int32_t DateFunctions::endMonth(std::int32_t date) const {
    const CivilDate civil = civilDate(orToday(date));
    return narrow(dayNumber(civil.year, civil.month + 1, 0));
}

std::int32_t DateFunctions::daysInMonth(std::int32_t date) const {
    const CivilDate civil = civilDate(orToday(date));
    return kalendo::daysInMonth(civil.year, civil.month);
}

std::int32_t DateFunctions::quarter(std::int32_t date) const {
    return (month(date) - 1) / 3 + 1;
}

std::string DateFunctions::quarterText(std::int32_t date, const WorkingScheme& scheme) const {
    const int q = quarter(date);
    return std::to_string(q) + scheme.quarterSuffix(q);
}

std::int32_t DateFunctions::daysInQuarter(std::int32_t date) const {
    switch (quarter(date)) {
        case 1:
            return 90 + leapYear(date);
        case 2:
            return 91;
        default:
            return 92;
    }
}

std::int32_t DateFunctions::daysLeft(std::int32_t date) const {
    const std::int64_t day = orToday(date);
    return narrow(dayNumber(civilDate(day).year, 12, 31) - day);
}

std::int32_t DateFunctions::daysInYear(std::int32_t date) const {
    return 365 + leapYear(date);
}

std::int32_t DateFunctions::daysBetween(std::int32_t from, std::int32_t to) const {
    if (from == 0 || to == 0) {
        return 0;
    }
    return narrow(std::int64_t{to} - from);
}

std::int32_t DateFunctions::nextBusinessDay(std::int32_t date, const WorkingScheme& scheme) const {
    return narrow(nextWorkDay(orToday(date), scheme));
}

std::int32_t DateFunctions::businessDays(std::int32_t from, std::int32_t to,
                                         const WorkingScheme& scheme) const {
    if (from != 0 && to == 0) {
        return 0;
    }
    return narrow(workDaysBetween(orToday(from), to, scheme));
}

std::int32_t DateFunctions::weekOfMonth(std::int32_t date, const WorkingScheme& scheme) const {
    return kalendo::weekOfMonth(orToday(date), scheme);
}

std::int32_t DateFunctions::businessPlus(std::int32_t date, std::int32_t count, int unit,
                                         const WorkingScheme& scheme) const {
    return narrow(workDayPlus(orToday(date), count, unit, scheme));
}

double DateFunctions::starDate(std::int32_t date, std::int32_t time) const {
    return kalendo::starDate(orToday(date), orNow(time));
}

std::string DateFunctions::julian(std::int32_t date, int style) const {
    return julianText(orToday(date), style);
}

std::string DateFunctions::nowText(int timeStyle, int dayNameStyle,
                                   const WorkingScheme& scheme) const {
    const std::int64_t today = clock_.today();
    std::string text = formatDate(today, scheme) + " " +
                       TimePicture{timePictureFor(timeStyle)}.format(clock_.now(), locale_);
    if (dayNameStyle == 1) {
        text += " " + scheme.dayShortAt(scheme.position(today));
    } else if (dayNameStyle == 2) {
        text += " " + scheme.dayLongAt(scheme.position(today));
    }
    return text;
}

std::uint8_t DateFunctions::hour(std::int32_t time, bool twelveHour) const {
    int h = hourOf(orNow(time));
    if (twelveHour) {
        h = h == 0 ? 12 : h > 12 ? h - 12 : h;
    }
    return static_cast<std::uint8_t>(h);
}

std::int32_t DateFunctions::minutes(std::int32_t time) const {
    return minuteOf(orNow(time));
}

std::int32_t DateFunctions::seconds(std::int32_t time) const {
    return secondOf(orNow(time));
}

std::int32_t DateFunctions::age(std::int32_t birth, std::int32_t asOf) const {
    if (birth == 0) {
        return 0;
    }
    const CivilDate born = civilDate(birth);
    const CivilDate on = civilDate(orToday(asOf));
    const bool beforeBirthday =
        on.month < born.month || (on.month == born.month && on.day < born.day);
    return narrow(on.year - born.year - (beforeBirthday ? 1 : 0));
}

std::string DateFunctions::starDateText(double star, int timeStyle, int part,
                                        const WorkingScheme* scheme) const {
    if (star == 0) {
        return {};
    }
    const StarParts parts = splitStarDate(star);
    const std::string date =
        scheme != nullptr ? formatDate(parts.day, *scheme) : std::to_string(parts.day);
    const std::string time = TimePicture{timePictureFor(timeStyle)}.format(parts.time, locale_);
    switch (part) {
        case 1:
            return date;
        case 2:
            return time;
        default:
            return date + " " + time;
    }
}

std::string DateFunctions::starDateSpan(double start, double end, int part) const {
    if (start == 0) {
        return {};
    }
    const StarParts from = splitStarDate(start);
    const StarParts to = splitStarDate(end != 0 ? end : starDate(0, 0));
    std::int32_t days = daysBetween(narrow(from.day), narrow(to.day));
    const std::string hoursAndMinutes = timeBetween(from.time, to.time, 3);
    switch (part) {
        case 1:
            return std::to_string(days);
        case 2:
            return hoursAndMinutes;
        default:
            // The hours already run round midnight; that midnight is no extra day.
            if (to.time < from.time && days > 0) {
                --days;
            }
            return std::to_string(days) + " " + hoursAndMinutes;
    }
}

std::string DateFunctions::timeSpan(std::int32_t start, std::int32_t end, int part) const {
    if (start == 0) {
        return "0";
    }
    return timeBetween(start, orNow(end), part);
}

std::int32_t DateFunctions::datePlus(std::int32_t date, std::int32_t count, int unit) const {
    return narrow(kalendo::datePlus(orToday(date), count, unit));
}

std::string DateFunctions::formatDate(std::int64_t day, const WorkingScheme& scheme) const {
    return DateFormat::byName(scheme.dateFormat()).format(day, scheme, locale_);
}

}  // namespace kalendo
