#include "DataOnlyCall.h"

#include "Clock.h"
#include "ExportedState.h"
#include "MonthGrid.h"
#include "Text.h"
#include "TimeList.h"
#include "WorkingScheme.h"
#include "kalendo.h"

namespace kalendo {

namespace {

void fillTimeQueue(const LocaleForms& locale) {
    std::vector<std::string>& queue = timeQueue();
    queue.clear();
    klTPI = 0;
    for (const TimeEntry& entry : buildTimeList(klTPO, klTPD, klTPF == 1, locale)) {
        queue.push_back(fitText(entry.text, 20));
        klTPI = entry.time;
    }
}

void fillMonth(const WorkingScheme& scheme, const Clock& clock) {
    const MonthGrid grid(klWDate, scheme);
    for (int cell = 1; cell <= MonthGrid::kCells; ++cell) {
        const int day = grid.dayAt(cell);
        storeText(klMDays[cell - 1], sizeof klMDays[0], fitText(day ? std::to_string(day) : "", 2));
    }
    klToday = grid.cellOf(clock.today());
    const std::string heading = scheme.monthLong(grid.month()) + ", " + std::to_string(grid.year());
    storeText(klHeading, sizeof klHeading, fitText(heading, 20));
}

}  // namespace

std::string dataOnlyCall(const WorkingScheme& scheme, const Clock& clock,
                         const LocaleForms& locale) {
    fillTimeQueue(locale);
    if (klWDate <= 0) {
        klWDate = clock.today();
    }
    fillMonth(scheme, clock);
    return std::to_string(klWDate);
}

}  // namespace kalendo
