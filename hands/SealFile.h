#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

// The text a director posts before play (EVENT-NAME.seal.txt): the event, its board range,
// the algorithm and the SHA-256 commitment to the set key, with the public value mixed into the
// deals when there is one; once revealed, the key as well. One "Field: value" a line; lines of
// other forms are left to the reader.
struct SealFile {
    std::string eventName;
    int firstBoard = 0;
    int lastBoard = 0;
    std::string algorithm;
    std::string commitment;
    std::optional<std::string> publicValue;
    std::string sealed;  // dd/mm/yyyy
    std::optional<std::string> key;
    std::string revealed;  // dd/mm/yyyy, with the key

    std::string text() const;
    // Writes the text to fileName() in the folder, whole or not at all; returns the file.
    Result<std::filesystem::path> writeInto(const std::filesystem::path& folder) const;
    // The problem, naming the line, when a field is missing or malformed.
    static Result<SealFile> parse(std::string_view text);
    // "Club night.seal.txt": the event name with characters no file name may hold replaced.
    static std::string fileName(std::string_view eventName);
};

}  // namespace tarvo
