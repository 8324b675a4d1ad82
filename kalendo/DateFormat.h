#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DatePicture.h"

namespace kalendo {

class LocaleForms;
class WorkingScheme;

// A scheme's return date format, found by its name ("10/31/1995", "Windows Long", "Julian2",
// ...). Unknown names select the locale's short date form.
class DateFormat {
  public:
    static DateFormat byName(std::string_view name);

    std::string format(std::int64_t day, const WorkingScheme& scheme,
                       const LocaleForms& locale) const;

    const DatePicture& picture() const { return picture_; }
    // 1..3 for the Julian formats, 0 otherwise.
    int julianStyle() const { return julianStyle_; }

  private:
    DatePicture picture_;
    int julianStyle_ = 0;
};

}  // namespace kalendo
