#pragma once

#include <string>

namespace tarvo {

// A board number with the picture "n_3": three characters, right-aligned, leading blanks.
std::string boardNumberText(int number);

// `text` centred in a field of `width` characters, held without trailing blanks.
std::string centred(const std::string& text, std::size_t width);

}  // namespace tarvo
