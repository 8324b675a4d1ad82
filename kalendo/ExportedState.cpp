#include "ExportedState.h"

#include <cstring>

#include "Clock.h"
#include "DateFunctions.h"
#include "LocaleForms.h"
#include "SchemeFile.h"
#include "WorkingScheme.h"
#include "kalendo.h"

char KalendoPath[256] = "";
uint8_t KalendoType = 0;
char KalendoScheme[21] = "";
uint8_t KalendoReturnType = 0;
char KalendoReturnField[4001] = "";

int32_t klWDate = 0;
char klMDays[42][3] = {};
char klHeading[81] = "";
int32_t klToday = 0;
uint8_t klTPO = 0;
uint8_t klTPD = 0;
int32_t klTPF = 0;
int32_t klTPI = 0;
int32_t klRangeFrom = 0;
int32_t klRangeTo = 0;
char klRangeText[97] = "";
int32_t klRangeLimit = 0;
int32_t klCurrent = 0;
int32_t klXPos = 0;
int32_t klYPos = 0;
int32_t klXP = 0;
int32_t klDay = 0;

namespace kalendo {

std::vector<std::string>& timeQueue() {
    static std::vector<std::string> entries;
    return entries;
}

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

const DateFunctions& systemFunctions() {
    static const DateFunctions functions(systemClock(), LocaleForms::system());
    return functions;
}

WorkingScheme loadWorkingScheme(std::string_view folder, int number) {
    return WorkingScheme(SchemeFile(SchemeFile::resolvePath(folder)).loadOrDefaults(number));
}

std::string_view fieldText(const char* field, std::size_t size) {
    return field == nullptr ? std::string_view{} : std::string_view(field, strnlen(field, size));
}

}  // namespace kalendo

int32_t klTPQCount(void) {
    return static_cast<int32_t>(kalendo::timeQueue().size());
}

const char* klTPQItem(int32_t index) {
    const auto& entries = kalendo::timeQueue();
    if (index < 1 || index > static_cast<int32_t>(entries.size())) {
        return nullptr;
    }
    return entries[static_cast<std::size_t>(index - 1)].c_str();
}
