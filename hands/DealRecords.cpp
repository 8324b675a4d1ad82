#include "hands/DealRecords.h"

#include <utility>

namespace tarvo {

FileError badBoard(std::size_t board, const std::string& problem) {
    return FileError::invalidValue("Board " + std::to_string(board) + ": " + problem);
}

std::string_view withoutTrailingLineEnds(std::string_view bytes, std::size_t recordSize) {
    const std::size_t whole = bytes.size() - bytes.size() % recordSize;
    if (bytes.substr(whole).find_first_not_of("\r\n\x1A") == std::string_view::npos)
        return bytes.substr(0, whole);
    return bytes;
}

Result<std::vector<Deal>> readDealRecords(
    std::string_view bytes, std::size_t recordSize, std::size_t readSize,
    const std::function<Result<Deal>(std::string_view)>& readDeal) {
    bytes = withoutTrailingLineEnds(bytes, recordSize);
    std::vector<Deal> deals;
    const std::size_t whole = bytes.size() / recordSize;
    deals.reserve(whole);
    for (std::size_t board = 1; board <= whole; ++board) {
        auto deal = readDeal(bytes.substr((board - 1) * recordSize, readSize));
        if (!deal)
            return badBoard(board, deal.error().text);
        deals.push_back(std::move(deal).value());
    }
    if (const std::size_t rest = bytes.size() % recordSize; rest != 0)
        return badBoard(whole + 1, "the file ends after " + std::to_string(rest) + " of its " +
                                       std::to_string(recordSize) + " bytes.");
    return deals;
}

}  // namespace tarvo
