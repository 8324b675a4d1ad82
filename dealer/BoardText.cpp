/*
 * Fixed-width text helpers for board numbers and summary lines.
 */
#include "dealer/BoardText.h"

namespace tarvo {

std::string boardNumberText(int number) {
    std::string digits = std::to_string(number);
    if (digits.size() >= 3)
        return digits;
    // For example, 7 gives two blanks then 7, and 1234 is returned whole.
    return std::string(3 - digits.size(), ' ') + digits;
}

std::string centred(const std::string& text, std::size_t width) {
    if (text.size() >= width)
        return text.substr(0, width);
    return std::string((width - text.size()) / 2, ' ') + text;
}

}  // namespace tarvo
