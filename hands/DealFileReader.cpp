#include "hands/DealFileReader.h"

#include "hands/BriFormat.h"
#include "hands/DgeFormat.h"
#include "hands/DupFormat.h"
#include "hands/TransferFile.h"

namespace tarvo {

namespace {
Result<std::vector<PbnBoard>> numberedByPlace(Result<std::vector<Deal>> deals) {
    if (!deals)
        return deals.error();
    std::vector<PbnBoard> boards;
    for (std::size_t i = 0; i < deals.value().size(); ++i)
        boards.push_back(PbnBoard{static_cast<int>(i) + 1, std::move(deals.value()[i])});
    return boards;
}
}  // namespace

Result<std::vector<PbnBoard>> readDealFileBoards(const std::filesystem::path& file,
                                                 DealFileFormat format) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return FileError::storage("Cannot read " + file.string() + ": " + error.message());
    if (size > PbnFormat::kMaxFileSize)
        return FileError::invalidValue(file.string() + " is too large to be a deal file.");
    auto bytes = readWholeFile(file);
    if (!bytes)
        return bytes.error();
    switch (format) {
        case DealFileFormat::Pbn: {
            auto read = PbnFormat::read(bytes.value());
            if (!read)
                return read.error();
            return std::move(read.value().boards);
        }
        case DealFileFormat::Dup:
            return DupFormat::parse(bytes.value());
        case DealFileFormat::Dge:
            return numberedByPlace(DgeFormat::parse(bytes.value()));
        case DealFileFormat::Bri:
            break;
    }
    return numberedByPlace(BriFormat::parse(bytes.value()));
}

}  // namespace tarvo
