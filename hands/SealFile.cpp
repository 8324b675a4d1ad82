/*
 * Writes and reads the plain-text seal of a deal set: a title, then "Field: value" lines, then an
 * explanation. parse() reads back what text() writes. It skips lines without a colon and lines
 * that start with a space, which covers the title and the explanation with its indented command.
 * fileName turns an event name into the file name that writeInto places in a folder.
 */
#include "hands/SealFile.h"

#include <cctype>

#include "hands/TransferFile.h"

namespace tarvo {

namespace {
constexpr std::string_view kTitle = "Tarvo sealed deal set";

// Strips spaces, tabs and CR, so a seal file with CR LF line ends reads the same.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Hex digits in either letter case are accepted.
bool isHex64(const std::string& text) {
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

FileError badSeal(const std::string& text) {
    return FileError::invalidValue("The seal file " + text);
}

// "12-36" into its two board numbers.
bool parseRange(const std::string& text, int& first, int& last) {
    // std::stoi skips leading whitespace and throws when there are no digits, which the catch
    // turns into false. used must reach the dash, so "12x-36" fails. "12-36" gives 12 and 36,
    // while "36-12" and "0-5" fail the range rule.
    const auto dash = text.find('-');
    if (dash == std::string::npos)
        return false;
    try {
        std::size_t used = 0;
        first = std::stoi(text.substr(0, dash), &used);
        if (used != dash)
            return false;
        const std::string rest = text.substr(dash + 1);
        last = std::stoi(rest, &used);
        return used == rest.size() && first >= 1 && first <= last && last <= 999;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::string SealFile::text() const {
    std::string out = std::string(kTitle) + "\n\n";
    out += "Event: " + eventName + "\n";
    out += "Boards: " + std::to_string(firstBoard) + "-" + std::to_string(lastBoard) + "\n";
    out += "Algorithm: " + algorithm + "\n";
    out += "Commitment: " + commitment + "\n";
    if (publicValue)
        out += "Public value: " + *publicValue + "\n";
    out += "Sealed: " + sealed + "\n";
    if (key) {
        out += "Key: " + *key + "\n";
        out += "Revealed: " + revealed + "\n";
    }
    out += "\nThe commitment is the SHA-256 of the set key. Once the key is revealed, anyone can\n"
           "derive every board from it (docs/verifiable-deals.md) or run\n"
           "  tarvo verify SEAL-FILE --key KEY DEAL-FILE\n";
    return out;
}

Result<std::filesystem::path> SealFile::writeInto(const std::filesystem::path& folder) const {
    const auto path = folder / fileName(eventName);
    if (auto written = writeWholeFile(path, text()); !written)
        return written.error();
    return path;
}

// Only the first colon splits a line, so a value may itself hold colons. Unknown fields are
// ignored, and a field that comes twice keeps its last value. Commitment, Boards and Algorithm are
// required; Key, Public value and the dates may be missing.
Result<SealFile> SealFile::parse(std::string_view text) {
    SealFile seal;
    bool haveRange = false;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line needs no line end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || line.starts_with(" "))
            continue;
        const std::string field = trimmed(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        const std::string where = " (line " + std::to_string(lineNumber) + ")";
        if (field == "Event") {
            seal.eventName = value;
        } else if (field == "Boards") {
            if (!parseRange(value, seal.firstBoard, seal.lastBoard))
                return badSeal("names the boards \"" + value + "\", not FIRST-LAST" + where + ".");
            haveRange = true;
        } else if (field == "Algorithm") {
            seal.algorithm = value;
        } else if (field == "Commitment") {
            if (!isHex64(value))
                return badSeal("has a commitment that is not 64 hex digits" + where + ".");
            seal.commitment = value;
        } else if (field == "Public value") {
            seal.publicValue = value;
        } else if (field == "Sealed") {
            seal.sealed = value;
        } else if (field == "Key") {
            if (!isHex64(value))
                return badSeal("has a key that is not 64 hex digits" + where + ".");
            seal.key = value;
        } else if (field == "Revealed") {
            seal.revealed = value;
        }
    }
    if (seal.commitment.empty())
        return badSeal("has no Commitment line.");
    if (!haveRange)
        return badSeal("has no Boards line.");
    if (seal.algorithm.empty())
        return badSeal("has no Algorithm line.");
    return seal;
}

// Path separators, the characters : * ? " < > | and control bytes become '_'. Bytes from 0x80 up
// are kept, so UTF-8 names survive: "A/B: night" gives "A_B_ night.seal.txt". An empty name, ".",
// or ".." becomes "Event".
std::string SealFile::fileName(std::string_view eventName) {
    std::string name;
    for (char c : eventName)
        name += std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos &&
                        static_cast<unsigned char>(c) >= 0x20
                    ? c
                    : '_';
    if (name.empty() || name == "." || name == "..")
        name = "Event";
    return name + ".seal.txt";
}

}  // namespace tarvo
