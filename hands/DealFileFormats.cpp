#include "hands/DealFileFormats.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarvo {

namespace {
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const std::vector<DealFileFormatInfo>& dealFileFormats() {
    static const std::vector<DealFileFormatInfo> kFormats{
        {DealFileFormat::Bri, "bri", ".BRI", "BRI deal file (*.BRI)"},
        {DealFileFormat::Pbn, "pbn", ".PBN", "Portable Bridge Notation (*.pbn)"},
        {DealFileFormat::Dup, "dup", ".DUP", "DUP deal file (*.DUP)"},
        {DealFileFormat::Dge, "dge", ".DGE", "DGE deal file (*.DGE)"},
        {DealFileFormat::Lin, "lin", ".LIN", "LIN hand viewer file (*.LIN)"},
    };
    return kFormats;
}

const DealFileFormatInfo& formatInfo(DealFileFormat format) {
    for (const auto& info : dealFileFormats())
        if (info.format == format)
            return info;
    return dealFileFormats().front();
}

std::optional<DealFileFormat> formatNamed(std::string_view name) {
    for (const auto& info : dealFileFormats())
        if (sameLetters(info.name, name))
            return info.format;
    return std::nullopt;
}

DealFileFormat formatOfFile(const std::filesystem::path& file) {
    // ".pbn" alone is a name that is all extension; the library calls it a stem.
    const std::string name = file.filename().string();
    const std::string extension = file.has_extension() ? file.extension().string() : name;
    for (const auto& info : dealFileFormats())
        if (sameLetters(info.extension, extension))
            return info.format;
    return DealFileFormat::Bri;
}

}  // namespace tarvo
