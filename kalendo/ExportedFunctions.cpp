// The date functions with C linkage. No exception crosses this boundary: a failure gives a
// zero result or a blank text.
#include <cstdint>
#include <string>

#include "DateFunctions.h"
#include "ExportedState.h"
#include "Text.h"
#include "WorkingScheme.h"
#include "kalendo.h"

namespace {

using kalendo::systemFunctions;
using kalendo::WorkingScheme;

WorkingScheme scheme(int32_t number) {
    return kalendo::loadWorkingScheme(kalendo::fieldText(KalendoPath, sizeof KalendoPath), number);
}

template <class Make>
auto value(Make&& make) noexcept -> decltype(make()) {
    try {
        return make();
    } catch (...) {
        return {};
    }
}

// Fits the text to `width` characters in the calling function's own per-thread buffer.
template <class Make>
const char* text(std::string& buffer, std::size_t width, Make&& make) noexcept {
    try {
        buffer = kalendo::fitText(make(), width);
    } catch (...) {
        buffer.assign(width, ' ');
    }
    return buffer.c_str();
}

}  // namespace

uint8_t KLLEAPYEAR(int32_t date) {
    return value([&] { return systemFunctions().leapYear(date); });
}

int32_t KLDOW(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().dow(date, scheme(s)); });
}

const char* KLDOWS(int32_t date, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().dowShort(date, scheme(s)); });
}

const char* KLDOWL(int32_t date, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().dowLong(date, scheme(s)); });
}

int32_t KLMNTH(int32_t date) {
    return value([&] { return systemFunctions().month(date); });
}

const char* KLMNTHS(int32_t date, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().monthShort(date, scheme(s)); });
}

const char* KLMNTHL(int32_t date, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().monthLong(date, scheme(s)); });
}

uint8_t KLWEEKDAY(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().weekday(date, scheme(s)); });
}

int32_t KLWEEK(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().week(date, scheme(s)); });
}

int32_t KLDAYOFYEAR(int32_t date) {
    return value([&] { return systemFunctions().dayOfYear(date); });
}

int32_t KLBEGWEEK(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().beginWeek(date, scheme(s)); });
}

int32_t KLENDWEEK(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().endWeek(date, scheme(s)); });
}

int32_t KLENDMONTH(int32_t date) {
    return value([&] { return systemFunctions().endMonth(date); });
}

int32_t KLDAYSINMONTH(int32_t date) {
    return value([&] { return systemFunctions().daysInMonth(date); });
}

int32_t KLQTR(int32_t date) {
    return value([&] { return systemFunctions().quarter(date); });
}

const char* KLQTRS(int32_t date, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().quarterText(date, scheme(s)); });
}

int32_t KLDAYSINQTR(int32_t date) {
    return value([&] { return systemFunctions().daysInQuarter(date); });
}

int32_t KLDAYSLEFT(int32_t date) {
    return value([&] { return systemFunctions().daysLeft(date); });
}

int32_t KLDAYSINYEAR(int32_t date) {
    return value([&] { return systemFunctions().daysInYear(date); });
}

int32_t KLDAYSBETWEEN(int32_t from, int32_t to) {
    return value([&] { return systemFunctions().daysBetween(from, to); });
}

int32_t KLNEXTBUSDAY(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().nextBusinessDay(date, scheme(s)); });
}

int32_t KLBUSINESSDAYS(int32_t from, int32_t to, int32_t s) {
    return value([&] { return systemFunctions().businessDays(from, to, scheme(s)); });
}

int32_t KLWEEKMNTH(int32_t date, int32_t s) {
    return value([&] { return systemFunctions().weekOfMonth(date, scheme(s)); });
}

int32_t KLBUSINESSPLUS(int32_t date, int32_t count, int32_t unit, int32_t s) {
    return value([&] { return systemFunctions().businessPlus(date, count, unit, scheme(s)); });
}

double KLSTARDATE(int32_t date, int32_t time) {
    return value([&] { return systemFunctions().starDate(date, time); });
}

const char* KLJULIAN(int32_t date, int32_t style) {
    thread_local std::string buffer;
    return text(buffer, 7, [&] { return systemFunctions().julian(date, style); });
}

const char* KLNOW(int32_t timeStyle, int32_t dayNameStyle, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 60,
                [&] { return systemFunctions().nowText(timeStyle, dayNameStyle, scheme(s)); });
}

uint8_t KLGETHOUR(int32_t time, int32_t twelveHour) {
    return value([&] { return systemFunctions().hour(time, twelveHour != 0); });
}

int32_t KLGETMINUTES(int32_t time) {
    return value([&] { return systemFunctions().minutes(time); });
}

int32_t KLGETSECONDS(int32_t time) {
    return value([&] { return systemFunctions().seconds(time); });
}

int32_t KLGETAGE(int32_t birth, int32_t asOf) {
    return value([&] { return systemFunctions().age(birth, asOf); });
}

const char* KLDSTARDATE(double star, int32_t timeStyle, int32_t part, int32_t s) {
    thread_local std::string buffer;
    return text(buffer, 30, [&] {
        if (s == 0) {
            return systemFunctions().starDateText(star, timeStyle, part, nullptr);
        }
        const WorkingScheme loaded = scheme(s);
        return systemFunctions().starDateText(star, timeStyle, part, &loaded);
    });
}

const char* KLTSTARDATE(double start, double end, int32_t part) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().starDateSpan(start, end, part); });
}

const char* KLTIMEBETWEEN(int32_t start, int32_t end, int32_t part) {
    thread_local std::string buffer;
    return text(buffer, 12, [&] { return systemFunctions().timeSpan(start, end, part); });
}

int32_t KLDATEPLUS(int32_t date, int32_t count, int32_t unit) {
    return value([&] { return systemFunctions().datePlus(date, count, unit); });
}
