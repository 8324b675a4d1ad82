#include "WorkingScheme.h"

#include "DayNumber.h"
#include "Text.h"

namespace kalendo {

namespace {

// Names come from fixed-width fields; the trailing blanks are no part of them.
template <std::size_t N>
std::array<std::string, N> trimmed(const std::array<std::string, N>& names) {
    std::array<std::string, N> result;
    for (std::size_t i = 0; i < N; ++i) {
        result[i] = std::string(trimRight(names[i]));
    }
    return result;
}

}  // namespace

WorkingScheme::WorkingScheme(const SchemeRecord& record)
    : firstDay_(record.firstDay >= 1 && record.firstDay <= 7 ? record.firstDay : 1),
      monthShort_(trimmed(record.monthShort)),
      monthLong_(trimmed(record.monthLong)),
      quarter_(trimmed(record.quarter)),
      dateFormat_(trimRight(record.returnDateFormat)) {
    for (int slot = 0; slot < 7; ++slot) {
        const int source = (firstDay_ - 1 + slot) % 7;
        dayLetter_[slot] = trimRight(record.dayLetter[source]);
        dayShort_[slot] = trimRight(record.dayShort[source]);
        dayLong_[slot] = trimRight(record.dayLong[source]);
        workDay_[slot] = record.workDay[source];
    }
}

int WorkingScheme::position(std::int64_t day) const {
    return static_cast<int>(floorMod(day - firstDay_ + 1, 7)) + 1;
}

int WorkingScheme::workDaysPerWeek() const {
    int count = 0;
    for (const std::uint8_t flag : workDay_) {
        count += flag != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace kalendo
