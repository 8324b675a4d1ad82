#pragma once

#include <cstdint>
#include <string>

namespace kalendo {

class Clock;
class LocaleForms;
class WorkingScheme;

// The exported date functions, on a loaded scheme. A date of 0 stands for today and a time of
// 0 for now unless a function says otherwise. Text results come unpadded; the exported
// functions fit them to their widths.
class DateFunctions {
  public:
    DateFunctions(const Clock& clock, const LocaleForms& locale) : clock_(clock), locale_(locale) {}

    std::uint8_t leapYear(std::int32_t date) const;
    std::int32_t dow(std::int32_t date, const WorkingScheme& scheme) const;
    std::string dowShort(std::int32_t date, const WorkingScheme& scheme) const;
    std::string dowLong(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t month(std::int32_t date) const;
    std::string monthShort(std::int32_t date, const WorkingScheme& scheme) const;
    std::string monthLong(std::int32_t date, const WorkingScheme& scheme) const;
    std::uint8_t weekday(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t week(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t dayOfYear(std::int32_t date) const;
    std::int32_t beginWeek(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t endWeek(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t endMonth(std::int32_t date) const;
    std::int32_t daysInMonth(std::int32_t date) const;
    std::int32_t quarter(std::int32_t date) const;
    std::string quarterText(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t daysInQuarter(std::int32_t date) const;
    std::int32_t daysLeft(std::int32_t date) const;
    std::int32_t daysInYear(std::int32_t date) const;
    // 0 when either date is 0; no "today" here.
    std::int32_t daysBetween(std::int32_t from, std::int32_t to) const;
    std::int32_t nextBusinessDay(std::int32_t date, const WorkingScheme& scheme) const;
    // A `from` of 0 is today; otherwise a `to` of 0 gives 0.
    std::int32_t businessDays(std::int32_t from, std::int32_t to,
                              const WorkingScheme& scheme) const;
    std::int32_t weekOfMonth(std::int32_t date, const WorkingScheme& scheme) const;
    std::int32_t businessPlus(std::int32_t date, std::int32_t count, int unit,
                              const WorkingScheme& scheme) const;
    double starDate(std::int32_t date, std::int32_t time) const;
    std::string julian(std::int32_t date, int style) const;
    std::string nowText(int timeStyle, int dayNameStyle, const WorkingScheme& scheme) const;
    std::uint8_t hour(std::int32_t time, bool twelveHour) const;
    std::int32_t minutes(std::int32_t time) const;
    std::int32_t seconds(std::int32_t time) const;
    // 0 when the birth date is 0.
    std::int32_t age(std::int32_t birth, std::int32_t asOf) const;
    // `scheme` is null when no scheme number was given: the date part is then the day number.
    std::string starDateText(double star, int timeStyle, int part,
                             const WorkingScheme* scheme) const;
    std::string starDateSpan(double start, double end, int part) const;
    std::string timeSpan(std::int32_t start, std::int32_t end, int part) const;
    std::int32_t datePlus(std::int32_t date, std::int32_t count, int unit) const;

    // A date in the scheme's return date format.
    std::string formatDate(std::int64_t day, const WorkingScheme& scheme) const;

  private:
    std::int64_t orToday(std::int32_t date) const;
    std::int32_t orNow(std::int32_t time) const;

    const Clock& clock_;
    const LocaleForms& locale_;
};

}  // namespace kalendo
