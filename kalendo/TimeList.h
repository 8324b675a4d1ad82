#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalendo {

class LocaleForms;

struct TimeEntry {
    std::string text;
    std::int32_t time = 0;
};

// The times of one day from midnight at a fixed step. `step` 1..6 selects 5, 10, 15, 20, 30 or
// 60 minutes (any other step gives no entries); `picture` 1..6 selects T1, T2, T3, T3 with a
// leading zero, T7 or T8 (T1 otherwise) when `formatted`, else the entries hold the time
// numbers as digits.
std::vector<TimeEntry> buildTimeList(int step, int picture, bool formatted,
                                     const LocaleForms& locale);

}  // namespace kalendo
