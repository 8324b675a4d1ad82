#pragma once

#include <string>
#include <vector>

namespace tarvo::reports {

// The style of a report family named by its letter; a blank letter means "A". Null when there
// is none of that letter.
template <typename Style>
const Style* styleByLetter(const std::vector<Style>& styles, const std::string& letter) {
    const std::string wanted = letter.empty() ? "A" : letter;
    for (const auto& style : styles)
        if (style.letter == wanted)
            return &style;
    return nullptr;
}

}  // namespace tarvo::reports
