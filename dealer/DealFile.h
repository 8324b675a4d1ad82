#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/Hand.h"
#include "dealer/PocketTable.h"

namespace tarvo {

// A board of a deal file as the dealing machine sees it.
struct FileBoard {
    int number = 0;
    PocketTable pockets;
};

// The boards of a deal file: 128-byte BRI records (North, East, South as 13 two-digit file
// numbers each; West the rest) or PBN Board and Deal tags, read by the deal-file readers.
class DealFile {
  public:
    // Throws std::runtime_error with the reason when the file cannot be read.
    static std::vector<FileBoard> read(const std::filesystem::path& path);
    static std::vector<FileBoard> parseBri(const std::string& content);
    static std::vector<FileBoard> parsePbn(const std::string& content);
    // A PBN file with one [Board] and [Deal] pair per hand.
    static void writePbn(const std::filesystem::path& path, const std::vector<Hand>& hands);
};

}  // namespace tarvo
