#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Latin-1 and UTF-8, for deal files that carry names.
bool isValidUtf8(std::string_view text);
std::string latin1ToUtf8(std::string_view text);
// Nothing when a character has no Latin-1 code (or the text is no valid UTF-8).
std::optional<std::string> utf8ToLatin1(std::string_view text);
// True when the text holds a control character (below 0x20, or 0x7F).
bool hasControlCharacter(std::string_view text);
// At most `count` characters of a UTF-8 text, never cutting one in two.
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace tarvo
