#include "TimePicture.h"

#include "DayNumber.h"
#include "LocaleForms.h"
#include "Text.h"

namespace kalendo {

std::string TimePicture::format(std::int32_t time, const LocaleForms& locale) const {
    if (time == 0) {
        return {};
    }
    const auto normal = static_cast<std::int32_t>(floorMod(time - 1, 8'640'000) + 1);
    const std::int32_t seconds = (normal - 1) / 100;
    const int hour = seconds / 3600;
    const std::string hh = zeroPadded(hour, 2);
    const std::string mm = zeroPadded(seconds / 60 % 60, 2);
    const std::string ss = zeroPadded(seconds % 60, 2);
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    const std::string h12 = zeroHour ? zeroPadded(twelve, 2) : std::to_string(twelve);
    const char* marker = hour < 12 ? "AM" : "PM";
    switch (number) {
        case 1:
            return hh + ":" + mm;
        case 2:
            return hh + mm;
        case 3:
            return h12 + ":" + mm + marker;
        case 4:
            return hh + ":" + mm + ":" + ss;
        case 5:
            return hh + mm + ss;
        case 6:
            return h12 + ":" + mm + ":" + ss + marker;
        case 8:
            return locale.longTime(normal);
        default:
            return locale.shortTime(normal);
    }
}

}  // namespace kalendo
