#include "Text.h"

#include <cstdio>
#include <string>

namespace kalendo {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `width` characters of `text`, and how many characters that is.
std::size_t prefixBytes(std::string_view text, std::size_t width, std::size_t& characters) {
    std::size_t bytes = 0;
    characters = 0;
    while (bytes < text.size() && characters < width) {
        ++bytes;
        while (bytes < text.size() && isContinuationByte(text[bytes])) {
            ++bytes;
        }
        ++characters;
    }
    return bytes;
}

}  // namespace

std::string cutText(std::string_view text, std::size_t width) {
    std::size_t characters = 0;
    return std::string(text.substr(0, prefixBytes(text, width, characters)));
}

std::string fitText(std::string_view text, std::size_t width) {
    std::size_t characters = 0;
    std::string result(text.substr(0, prefixBytes(text, width, characters)));
    result.append(width - characters, ' ');
    return result;
}

std::string_view trimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

void storeText(char* field, std::size_t size, std::string_view text) {
    std::size_t length = text.size() < size ? text.size() : size - 1;
    while (length > 0 && length < text.size() && isContinuationByte(text[length])) {
        --length;
    }
    text.copy(field, length);
    field[length] = '\0';
}

std::string zeroPadded(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}

}  // namespace kalendo
