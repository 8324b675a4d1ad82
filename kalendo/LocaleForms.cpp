#include "LocaleForms.h"

#include <langinfo.h>

#include <ctime>
#include <string_view>

#include "DayNumber.h"

namespace kalendo {

namespace {

// Replaces the composite conversions by their parts so the fields can be found.
std::string expand(std::string_view pattern, locale_t locale) {
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            result += pattern[i];
            continue;
        }
        const char conversion = pattern[++i];
        switch (conversion) {
            case 'D':
                result += "%m/%d/%y";
                break;
            case 'F':
                result += "%Y-%m-%d";
                break;
            case 'T':
                result += "%H:%M:%S";
                break;
            case 'R':
                result += "%H:%M";
                break;
            case 'r':
                result += expand(nl_langinfo_l(T_FMT_AMPM, locale), locale);
                break;
            default:
                result += '%';
                result += conversion;
        }
    }
    return result;
}

std::size_t fieldAt(const std::string& pattern, std::string_view conversions) {
    std::size_t best = std::string::npos;
    for (const char conversion : conversions) {
        const std::size_t at = pattern.find(std::string{'%', conversion});
        if (at < best) {
            best = at;
        }
    }
    return best;
}

std::string longDateFrom(const std::string& shortDate) {
    const std::size_t day = fieldAt(shortDate, "de");
    const std::size_t month = fieldAt(shortDate, "mbB");
    const std::size_t year = fieldAt(shortDate, "yYC");
    if (year < day && year < month) {
        return "%Y %B %-d";
    }
    if (day < month) {
        return "%A %-d %B %Y";
    }
    return "%A, %B %-d, %Y";
}

std::string withoutSeconds(std::string pattern) {
    const std::size_t at = pattern.find("%S");
    if (at == std::string::npos) {
        return pattern;
    }
    const bool separated = at > 0 && (pattern[at - 1] == ':' || pattern[at - 1] == '.');
    pattern.erase(separated ? at - 1 : at, separated ? 3 : 2);
    return pattern;
}

}  // namespace

LocaleForms::LocaleForms(const char* name) {
    locale_ = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
    if (locale_ == static_cast<locale_t>(0)) {
        locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    shortDate_ = expand(nl_langinfo_l(D_FMT, locale_), locale_);
    longDate_ = longDateFrom(shortDate_);
    longTime_ = expand(nl_langinfo_l(T_FMT, locale_), locale_);
    shortTime_ = withoutSeconds(longTime_);
}

LocaleForms::~LocaleForms() {
    freelocale(locale_);
}

const LocaleForms& LocaleForms::system() {
    static const LocaleForms forms("");
    return forms;
}

std::string LocaleForms::shortDate(std::int64_t day) const {
    return format(shortDate_, day, 1);
}
std::string LocaleForms::longDate(std::int64_t day) const {
    return format(longDate_, day, 1);
}
std::string LocaleForms::shortTime(std::int32_t time) const {
    return format(shortTime_, 4, time);
}
std::string LocaleForms::longTime(std::int32_t time) const {
    return format(longTime_, 4, time);
}

std::string LocaleForms::format(const std::string& pattern, std::int64_t day,
                                std::int32_t time) const {
    const CivilDate date = civilDate(day);
    const std::int32_t seconds = (time - 1) / 100;
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year - 1900);
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_wday = weekdayIndex(day);
    fields.tm_yday = dayOfYear(day) - 1;
    fields.tm_hour = seconds / 3600;
    fields.tm_min = seconds / 60 % 60;
    fields.tm_sec = seconds % 60;
    char buffer[256];
    const std::size_t length = strftime_l(buffer, sizeof buffer, pattern.c_str(), &fields, locale_);
    return std::string(buffer, length);
}

}  // namespace kalendo
