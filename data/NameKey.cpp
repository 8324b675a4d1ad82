#include "data/NameKey.h"

#include <cstdint>

namespace tarvo {

namespace {

// Decodes one UTF-8 character at `at`; nullopt for a malformed sequence.
std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
                                 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xc0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3f);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return std::nullopt;
    at += static_cast<std::size_t>(length);
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Lower case of the letters of the European scripts: Latin (with Latin-1, Extended-A and the
// Vietnamese block), Greek and Cyrillic.
char32_t lower(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17f) {
        if (c == 0x130)
            return 'i';
        if (c == 0x178)
            return 0xff;
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e);
        if (c == 0x138 || c == 0x149 || c == 0x17f)
            return c;
        return (c % 2 == (oddUpper ? 1u : 0u)) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3a9 && c != 0x3a2)
        return c + 0x20;
    if (c == 0x3c2)
        return 0x3c3;  // final sigma
    if (c >= 0x410 && c <= 0x42f)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40f)
        return c + 0x50;
    if (c >= 0x460 && c <= 0x4ff && c % 2 == 0 && !(c >= 0x482 && c <= 0x489))
        return c + 1;
    if (c >= 0x1e00 && c <= 0x1eff && c % 2 == 0 && !(c >= 0x1e96 && c <= 0x1e9f))
        return c + 1;
    return c;
}

}  // namespace

std::string NameKey::trimmed(std::string_view name) {
    std::size_t end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

std::string NameKey::folded(std::string_view name) {
    std::string text = trimmed(name);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = at;
        auto c = decode(text, at);
        if (!c) {
            out += text[start];
            at = start + 1;
            continue;
        }
        encode(lower(*c), out);
    }
    return out;
}

std::optional<std::string> NameKey::refusal(std::string_view text, std::string_view what) {
    std::size_t at = 0;
    while (at < text.size()) {
        auto c = decode(text, at);
        if (!c)
            return "The " + std::string(what) + " is not valid UTF-8 text.";
        if (*c < 0x20 || (*c >= 0x7f && *c < 0xa0))
            return "The " + std::string(what) +
                   " may not hold tabs, line breaks or other control characters.";
    }
    return std::nullopt;
}

}  // namespace tarvo
