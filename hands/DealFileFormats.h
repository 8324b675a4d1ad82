#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo {

enum class DealFileFormat { Bri, Pbn, Dup, Dge, Lin };

// What the windows and the command line offer for each deal-file format.
struct DealFileFormatInfo {
    DealFileFormat format;
    std::string_view name;         // "bri": the command line's --format value
    std::string_view extension;    // ".BRI": what an export file gets
    std::string_view description;  // "BRI deal file (*.BRI)": a file dialog's filter text
};

// Every format, BRI first.
const std::vector<DealFileFormatInfo>& dealFileFormats();
const DealFileFormatInfo& formatInfo(DealFileFormat format);
// By the command line's name, without regard to case.
std::optional<DealFileFormat> formatNamed(std::string_view name);
// By the file's extension, without regard to case (a file named only ".pbn" is PBN); BRI for
// any other extension.
DealFileFormat formatOfFile(const std::filesystem::path& file);

}  // namespace tarvo
