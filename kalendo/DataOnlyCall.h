#pragma once

#include <string>

namespace kalendo {

class Clock;
class LocaleForms;
class WorkingScheme;

// The picker's style-99 call: rebuilds the time list klTPQ from klTPO, klTPD and klTPF, lays
// out klWDate's month (today when klWDate is 0 or less) in klMDays, klToday and klHeading, and
// returns klWDate as digits.
std::string dataOnlyCall(const WorkingScheme& scheme, const Clock& clock,
                         const LocaleForms& locale);

}  // namespace kalendo
