#include "dealer/MonitorReport.h"

#include <cctype>
#include <cstdio>

namespace tarvo {

namespace {

std::string padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

bool allDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

std::string MonitorReport::encode() const {
    std::string text = padded(slot, 2) + direction + padded(static_cast<int>(bytes.size()), 3);
    text.append(bytes.begin(), bytes.end());
    return text;
}

std::optional<MonitorReport> MonitorReport::decode(std::string_view text) {
    if (text.size() < 6 || !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 3)) ||
        (text[2] != 'R' && text[2] != 'W')) {
        return std::nullopt;
    }
    MonitorReport report;
    report.slot = std::stoi(std::string(text.substr(0, 2)));
    report.direction = text[2];
    std::size_t count = static_cast<std::size_t>(std::stoi(std::string(text.substr(3, 3))));
    if (text.size() != 6 + count)
        return std::nullopt;
    report.bytes.assign(text.begin() + 6, text.end());
    return report;
}

std::string MonitorReport::describe() const {
    std::string line =
        padded(slot, 2) + ' ' + direction + ' ' + padded(static_cast<int>(bytes.size()), 3) + ' ';
    std::string readable;
    for (std::uint8_t byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
        readable += std::isprint(byte) ? static_cast<char>(byte) : '.';
    }
    return line + "  |" + readable;
}

}  // namespace tarvo
