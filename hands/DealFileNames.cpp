#include "hands/DealFileNames.h"

#include "hands/TextEncoding.h"

namespace tarvo {

namespace {
constexpr std::size_t kBareNameWindow = 12;
constexpr std::size_t kFileNameWidth = 8;
constexpr std::string_view kNameTaken = " This name already exists";

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Before the first "." unless that "." is the first character.
std::string_view beforeFirstDot(std::string_view text) {
    const auto dot = text.find('.');
    return dot == std::string_view::npos || dot == 0 ? text : text.substr(0, dot);
}

std::string reduceToFileName(std::string_view text) {
    std::string result;
    if (text.empty())
        return result;
    result.push_back(isLetter(text.front()) ? text.front() : 'A');
    for (char c : text.substr(1)) {
        if (result.size() == kFileNameWidth)
            break;
        if (isLetter(c) || isDigit(c))
            result.push_back(c);
    }
    return result;
}
}  // namespace

std::string bareImportName(std::string_view path) {
    const std::string text = withoutControlCharacters(decodedText(withoutTrailingBlanks(path)));
    std::string name = lastCharacters(withoutTrailingBlanks(text), kBareNameWindow);
    if (const auto separator = name.find_last_of("\\/"); separator != std::string::npos)
        name.erase(0, separator + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string takenName(std::string_view base, int attempt, std::size_t width) {
    std::string suffix(kNameTaken);
    if (attempt > 1)
        suffix += " " + std::to_string(attempt);
    const std::size_t room = width > suffix.size() ? width - suffix.size() : 0;
    std::string cut = firstCharacters(base, room);
    cut = std::string(withoutTrailingBlanks(cut));
    return cut + suffix;
}

std::string BuildExportName(std::string_view typedName, std::string_view eventName) {
    typedName = withoutTrailingBlanks(typedName);
    std::string_view text =
        typedName.empty() ? withoutTrailingBlanks(eventName) : beforeFirstDot(typedName);
    std::string result = reduceToFileName(beforeFirstDot(text));
    return result.empty() ? "Deals" : result;
}

}  // namespace tarvo
