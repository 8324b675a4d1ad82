#pragma once

// Independent reference for the tests: the C++20 <chrono> calendar.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Clock.h"

namespace kalendo::test {

using namespace std::chrono;

// Day 4 is 1 January 1801.
inline sys_days toSysDays(std::int64_t day) {
    return sys_days{year{1801} / January / 1} + days{day - 4};
}

inline std::int32_t toDay(year_month_day date) {
    return static_cast<std::int32_t>((sys_days{date} - sys_days{year{1801} / January / 1}).count() +
                                     4);
}

inline std::int32_t toDay(int y, unsigned m, unsigned d) {
    return toDay(year{y} / month{m} / day{d});
}

inline year_month_day toDate(std::int64_t day) {
    return year_month_day{toSysDays(day)};
}

// 0 when the day is the scheme's first day of the week (1 Sunday .. 7 Saturday).
inline int daysIntoWeek(sys_days date, int firstDay) {
    return static_cast<int>((weekday{date}.c_encoding() + 8 - static_cast<unsigned>(firstDay)) % 7);
}

inline const std::int32_t kFirst = toDay(1801, 1, 1);
inline const std::int32_t kLast = toDay(2200, 12, 31);

class FixedClock : public Clock {
  public:
    FixedClock(std::int32_t today, std::int32_t now) : today_(today), now_(now) {}
    std::int32_t today() const override { return today_; }
    std::int32_t now() const override { return now_; }

  private:
    std::int32_t today_;
    std::int32_t now_;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalendoXXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace kalendo::test
