#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "SchemeRecord.h"

namespace kalendo {

// The working tables of a loaded scheme: day names and work-day flags rotated so that position
// 1 is the scheme's first day of the week; month names and quarter suffixes as they stand.
class WorkingScheme {
  public:
    WorkingScheme() : WorkingScheme(SchemeRecord::defaults()) {}
    explicit WorkingScheme(const SchemeRecord& record);

    // 1 Sunday .. 7 Saturday; a record holding anything else counts as Sunday.
    int firstDay() const { return firstDay_; }
    // Position of the day in the scheme's week, 1 to 7.
    int position(std::int64_t day) const;

    // Tables by week position 1..7.
    const std::string& dayLetterAt(int position) const { return dayLetter_[position - 1]; }
    const std::string& dayShortAt(int position) const { return dayShort_[position - 1]; }
    const std::string& dayLongAt(int position) const { return dayLong_[position - 1]; }
    bool workDayAt(int position) const { return workDay_[position - 1] != 0; }

    bool isWorkDay(std::int64_t day) const { return workDayAt(position(day)); }
    int workDaysPerWeek() const;

    // By month 1..12 and quarter 1..4.
    const std::string& monthShort(int month) const { return monthShort_[month - 1]; }
    const std::string& monthLong(int month) const { return monthLong_[month - 1]; }
    const std::string& quarterSuffix(int quarter) const { return quarter_[quarter - 1]; }
    const std::string& dateFormat() const { return dateFormat_; }

  private:
    int firstDay_ = 1;
    std::array<std::string, 7> dayLetter_, dayShort_, dayLong_;
    std::array<std::uint8_t, 7> workDay_{};
    std::array<std::string, 12> monthShort_, monthLong_;
    std::array<std::string, 4> quarter_;
    std::string dateFormat_;
};

}  // namespace kalendo
