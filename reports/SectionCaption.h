#pragma once

#include <string>

namespace tarvo::reports {

// The rules of the section prompt (askSection): the entry holds up to 12 characters; the
// travellers' heading is the entry without trailing blanks followed by " Section", or blank.
class SectionCaption {
  public:
    static constexpr std::size_t kEntryWidth = 12;

    static std::string entry(const std::string& typed);    // cut to 12 characters
    static std::string heading(const std::string& entry);  // TRAVELSECTION
};

}  // namespace tarvo::reports
