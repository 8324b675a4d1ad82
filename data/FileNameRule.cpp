#include "data/FileNameRule.h"

namespace tarvo {

namespace {
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::string deriveFileName(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    text = text.substr(0, 32);
    if (text.empty())
        return {};
    std::string name(1, isLetter(text.front()) ? text.front() : 'A');
    for (char c : text.substr(1)) {
        if (name.size() == 8)
            break;
        if (isLetter(c) || isDigit(c))
            name += c;
    }
    return name;
}

}  // namespace tarvo
