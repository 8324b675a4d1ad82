#pragma once

#include <cstdint>
#include <string>

namespace kalendo {

class WorkingScheme;

// A month laid out as six rows of seven cells (1..42), column 1 being the scheme's first day
// of the week: day 1 sits in the column of its week position and the others follow.
class MonthGrid {
  public:
    static constexpr int kCells = 42;

    MonthGrid(std::int64_t day, const WorkingScheme& scheme);

    // Day of the month in the cell, 0 for a blank cell.
    int dayAt(int cell) const;
    // The cell of the day, 0 when the day lies in another month.
    int cellOf(std::int64_t day) const;
    std::int64_t year() const { return year_; }
    int month() const { return month_; }
    int length() const { return length_; }

  private:
    std::int64_t first_ = 0;  // day number of the 1st
    std::int64_t year_ = 0;
    int month_ = 0;
    int length_ = 0;
    int firstCell_ = 0;
};

}  // namespace kalendo
