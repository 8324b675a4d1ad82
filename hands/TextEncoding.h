#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Latin-1, Windows-1252 and UTF-8, for deal files that carry names.

// The single-byte character sets a deal file may declare. Windows-1252 is Latin-1 with
// printable characters (’ – € …) where Latin-1 has the control codes 0x80-0x9F.
enum class SingleByteCharset { Windows1252, Latin9 };

bool isValidUtf8(std::string_view text);
std::string latin1ToUtf8(std::string_view text);
// The five bytes Windows-1252 leaves undefined become U+FFFD.
std::string singleByteToUtf8(std::string_view text,
                             SingleByteCharset charset = SingleByteCharset::Windows1252);
// Text of unknown encoding: as it is when valid UTF-8 (text in a single-byte set almost never
// is, once it holds a letter above 0x7F), else in the single-byte set.
std::string decodedText(std::string_view bytes,
                        SingleByteCharset fallback = SingleByteCharset::Windows1252);
// Nothing when a character has no Latin-1 code (or the text is no valid UTF-8).
std::optional<std::string> utf8ToLatin1(std::string_view text);
// True when the text holds a control character (below 0x20, or 0x7F).
bool hasControlCharacter(std::string_view text);
// UTF-8 text with every control character (C0, DEL and C1) made a blank, so that it fits a
// one-line field.
std::string withoutControlCharacters(std::string_view text);
// At most `count` characters of a UTF-8 text, never cutting one in two.
std::string firstCharacters(std::string_view text, std::size_t count);
// At most the last `count` characters of a UTF-8 text, never cutting one in two.
std::string lastCharacters(std::string_view text, std::size_t count);
// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text);

}  // namespace tarvo
