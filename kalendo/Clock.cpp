#include "Clock.h"

#include <ctime>

#include "DayNumber.h"

namespace kalendo {

namespace {

struct LocalStamp {
    std::tm fields{};
    long hundredths = 0;
};

LocalStamp localStamp() {
    timespec clockTime{};
    clock_gettime(CLOCK_REALTIME, &clockTime);
    LocalStamp stamp;
    localtime_r(&clockTime.tv_sec, &stamp.fields);
    stamp.hundredths = clockTime.tv_nsec / 10'000'000;
    return stamp;
}

}  // namespace

std::int32_t SystemClock::today() const {
    const std::tm fields = localStamp().fields;
    return static_cast<std::int32_t>(
        dayNumber(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday));
}

std::int32_t SystemClock::now() const {
    const LocalStamp stamp = localStamp();
    const int seconds = stamp.fields.tm_hour * 3600 + stamp.fields.tm_min * 60 +
                        (stamp.fields.tm_sec > 59 ? 59 : stamp.fields.tm_sec);
    return static_cast<std::int32_t>(seconds * 100 + stamp.hundredths + 1);
}

}  // namespace kalendo
