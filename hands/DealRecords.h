#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileError.h"
#include "data/Result.h"
#include "hands/Deal.h"

namespace tarvo {

// A problem of one board of a deal file: "Board 7: " before the problem.
FileError badBoard(std::size_t board, const std::string& problem);

// The bytes without what some programs put after the last record: line ends (CR, LF) and the
// end-of-file mark Ctrl-Z, when they are all the file has beyond its whole records.
std::string_view withoutTrailingLineEnds(std::string_view bytes, std::size_t recordSize);

// Reads a deal file of fixed-size records, one board a record: `readDeal` gets the first
// `readSize` bytes of each whole record. The first record that does not read, or a short record
// at the end (other than trailing line ends), fails the whole file naming its board.
Result<std::vector<Deal>> readDealRecords(
    std::string_view bytes, std::size_t recordSize, std::size_t readSize,
    const std::function<Result<Deal>(std::string_view)>& readDeal);

}  // namespace tarvo
