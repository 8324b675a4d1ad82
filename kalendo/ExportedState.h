#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalendo {

class Clock;
class DateFunctions;
class LocaleForms;
class WorkingScheme;

// The entries behind the exported time list klTPQ.
std::vector<std::string>& timeQueue();

// The machine's clock and locale, and the date functions on them.
const Clock& systemClock();
const DateFunctions& systemFunctions();

// The scheme of that number from the scheme file that `folder` names (see SchemeFile).
WorkingScheme loadWorkingScheme(std::string_view folder, int number);

// The text of a C character field that may lack its terminator.
std::string_view fieldText(const char* field, std::size_t size);

}  // namespace kalendo
