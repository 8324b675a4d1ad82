#include "TimeList.h"

#include "TimeOfDay.h"
#include "TimePicture.h"

namespace kalendo {

namespace {

TimePicture pictureFor(int picture) {
    switch (picture) {
        case 2:
            return {2, false};
        case 3:
            return {3, false};
        case 4:
            return {3, true};
        case 5:
            return {7, false};
        case 6:
            return {8, false};
        default:
            return {1, false};
    }
}

}  // namespace

std::vector<TimeEntry> buildTimeList(int step, int picture, bool formatted,
                                     const LocaleForms& locale) {
    static constexpr int kMinutes[6] = {5, 10, 15, 20, 30, 60};
    std::vector<TimeEntry> entries;
    if (step < 1 || step > 6) {
        return entries;
    }
    const std::int32_t stride = kMinutes[step - 1] * 6'000;
    const TimePicture timePicture = pictureFor(picture);
    for (std::int32_t time = 1; time <= kHundredthsPerDay; time += stride) {
        entries.push_back(
            {formatted ? timePicture.format(time, locale) : std::to_string(time), time});
    }
    return entries;
}

}  // namespace kalendo
