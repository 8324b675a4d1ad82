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

// Reads a deal file of fixed-size records, one board a record: `readDeal` gets the first
// `readSize` bytes of each whole record. The first record that does not read, or a short record
// at the end, fails the whole file naming its board.
Result<std::vector<Deal>> readDealRecords(
    std::string_view bytes, std::size_t recordSize, std::size_t readSize,
    const std::function<Result<Deal>(std::string_view)>& readDeal);

}  // namespace tarvo
