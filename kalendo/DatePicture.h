#pragma once

#include <cstdint>
#include <string>

namespace kalendo {

class LocaleForms;
class WorkingScheme;

// Date pictures D1..D18. Numeric pictures write "/" between fields unless another separator
// is given; month names come from the scheme (upper case in D3, D7, D8); D17 and D18 are the
// locale's short and long forms. Day 0 (no date) gives an empty text.
struct DatePicture {
    int number = 17;
    char separator = '/';

    std::string format(std::int64_t day, const WorkingScheme& scheme,
                       const LocaleForms& locale) const;
};

// The day of the year as text: style 1 "yyyyddd", 2 its last four characters, 3 its last
// three; any other style the whole text.
std::string julianText(std::int64_t day, int style);

}  // namespace kalendo
