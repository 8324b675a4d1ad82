/*
 * Converts text between UTF-8 and single-byte character sets, and counts and trims UTF-8 text.
 * sequence is the one UTF-8 decoder: isValidUtf8, utf8ToLatin1 and withoutControlCharacters walk
 * the text with it one sequence at a time. The single-byte decoders map each byte to a code point
 * and write it with appendUtf8. The counting and trimming functions only tell continuation bytes
 * (10xxxxxx) from lead bytes, so they assume valid UTF-8.
 */
#include "hands/TextEncoding.h"

#include <cstdint>

namespace tarvo {

namespace {
// The length of the UTF-8 sequence starting at `at` and its code point; 0 when invalid.
std::size_t sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
    // Callers keep at below the text's size; the end of a multi-byte sequence is checked further
    // down.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The lead byte gives the length and its payload bits. For example, 0xC3 0xA9 has length 2 and
    // code 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // This rejects overlong forms (0xC0 0x80 decodes to 0, below 0x80, the smallest two-byte
    // value), code points above U+10FFFF, and UTF-16 surrogates.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Only the one- to three-byte forms are written; every code that callers in this file pass is at
// most 0xFFFD.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80-0x9F; kReplacement where it defines nothing.
constexpr std::uint32_t kWindows1252High[32] = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178};

// Where ISO-8859-15 differs from Latin-1.
std::uint32_t latin9(unsigned char byte) {
    switch (byte) {
        case 0xA4:
            return 0x20AC;
        case 0xA6:
            return 0x0160;
        case 0xA8:
            return 0x0161;
        case 0xB4:
            return 0x017D;
        case 0xB8:
            return 0x017E;
        case 0xBC:
            return 0x0152;
        case 0xBD:
            return 0x0153;
        case 0xBE:
            return 0x0178;
        default:
            return byte;
    }
}

bool isControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}
}  // namespace

bool isValidUtf8(std::string_view text) {
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence(text, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // A Latin-1 byte is its own code point, so any byte from 0x80 up takes two bytes: 0xE9
            // gives 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

std::string singleByteToUtf8(std::string_view text, SingleByteCharset charset) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80-0x9F go through the Windows-1252 table for both charsets. Latin9 changes only
        // the bytes it lists, and every other byte is its own code point.
        if (byte >= 0x80 && byte < 0xA0)
            appendUtf8(out, kWindows1252High[byte - 0x80]);
        else if (charset == SingleByteCharset::Latin9)
            appendUtf8(out, latin9(byte));
        else
            appendUtf8(out, byte);
    }
    return out;
}

std::string decodedText(std::string_view bytes, SingleByteCharset fallback) {
    return isValidUtf8(bytes) ? std::string(bytes) : singleByteToUtf8(bytes, fallback);
}

std::optional<std::string> utf8ToLatin1(std::string_view text) {
    std::string out;
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence(text, at, code);
        // For example, U+20AC is above 0xFF, so a text holding it yields nothing at all.
        if (length == 0 || code > 0xFF)
            return std::nullopt;
        out.push_back(static_cast<char>(code));
        at += length;
    }
    return out;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only C0 codes and DEL are looked for here. C1 codes, which start with byte 0xC2 in
        // UTF-8, are not counted, unlike in withoutControlCharacters.
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

std::string withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::uint32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence(text, at, code);
        if (length == 0) {
            out.push_back(text[at++]);  // not UTF-8: left for the caller to refuse
            continue;
        }
        // A control code becomes one blank whatever its length, so a two-byte C1 code shortens the
        // text by one byte.
        if (isControl(code))
            out.push_back(' ');
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // Each step passes one lead byte and its continuation bytes: "Zoë" (4 bytes) with a count of 3
    // keeps all 4.
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return std::string(text.substr(0, at));
}

std::string lastCharacters(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n < count && at > 0; ++n) {
        // Steps back to the lead byte, so the character at the cut is kept whole.
        --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
    }
    return std::string(text.substr(at));
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // Counts lead bytes only: "Zoë" is 4 bytes and 3 characters.
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace tarvo
