#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalendo {

// Widths count characters (UTF-8 code points), not bytes, so localised names are never split
// in the middle of a character.
std::string cutText(std::string_view text, std::size_t width);
// Cut to `width` characters and pad with blanks to exactly `width`.
std::string fitText(std::string_view text, std::size_t width);
std::string_view trimRight(std::string_view text);
std::string upperAscii(std::string_view text);
// Copies `text` NUL-terminated into a C field of `size` bytes, cutting it at a character
// boundary when it does not fit.
void storeText(char* field, std::size_t size, std::string_view text);
// Two-digit (or wider) decimal with leading zeros.
std::string zeroPadded(long long value, int width);

}  // namespace kalendo
