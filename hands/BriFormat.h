#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"

namespace tarvo {

// BRI deal files: records of 128 bytes, one a board, no header. Bytes 1-78 hold North's, East's
// and South's 13 cards as two-digit file numbers (53 − card); West has the cards left over.
// Bytes 79-110 are blanks and 111-128 zero bytes.
class BriFormat {
  public:
    static constexpr std::size_t kRecordSize = 128;

    // Every record checked before any is accepted: 39 distinct numbers 01 to 52 and no part
    // record at the end (line ends and Ctrl-Z after the last record are no part record). The
    // problem names the board.
    static Result<std::vector<Deal>> parse(std::string_view bytes);
    static Result<Deal> parseRecord(std::string_view record);
    static std::string write(const std::vector<Deal>& deals);
    static void appendRecord(std::string& out, const Deal& deal);
};

}  // namespace tarvo
