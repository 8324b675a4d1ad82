#include "reports/SectionCaption.h"

namespace tarvo::reports {

std::string SectionCaption::entry(const std::string& typed) {
    return typed.substr(0, kEntryWidth);
}

std::string SectionCaption::heading(const std::string& typedEntry) {
    std::string section = entry(typedEntry);
    const auto last = section.find_last_not_of(' ');
    if (last == std::string::npos)
        return {};
    section.erase(last + 1);
    return section + " Section";
}

}  // namespace tarvo::reports
