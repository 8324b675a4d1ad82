#include "MonthGrid.h"

#include "DayNumber.h"
#include "WorkingScheme.h"

namespace kalendo {

MonthGrid::MonthGrid(std::int64_t day, const WorkingScheme& scheme) {
    const CivilDate date = civilDate(day);
    year_ = date.year;
    month_ = date.month;
    length_ = daysInMonth(date.year, date.month);
    first_ = day - date.day + 1;
    firstCell_ = scheme.position(first_);
}

int MonthGrid::dayAt(int cell) const {
    const int dayOfMonth = cell - firstCell_ + 1;
    return dayOfMonth >= 1 && dayOfMonth <= length_ ? dayOfMonth : 0;
}

int MonthGrid::cellOf(std::int64_t day) const {
    const std::int64_t offset = day - first_;
    return offset >= 0 && offset < length_ ? static_cast<int>(offset) + firstCell_ : 0;
}

}  // namespace kalendo
