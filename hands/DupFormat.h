#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/PbnFormat.h"

namespace tarvo {

// DUP deal files: records of 156 bytes, one a board. Bytes 1-78 are a BRI record's cards, bytes
// 79-146 a DGE record's hands (the same deal twice), bytes 147-156 the set: "Y" or "N" for
// random hands, "Y" or "N" for counting backwards, the lowest board (3 bytes), the copies of
// each board (2 bytes) and the highest board (3 bytes), numbers left-aligned and blank-padded.
// Boards run from the lowest to the highest, one record each; a file holds at most 99. Small rank
// letters read as capitals, as in DGE files.
class DupFormat {
  public:
    static constexpr std::size_t kRecordSize = 156;
    static constexpr int kMaxBoards = 99;

    // Every record checked before any is accepted; the problem names the board. Line ends and
    // Ctrl-Z after the last record are ignored.
    static Result<std::vector<PbnBoard>> parse(std::string_view bytes);
    // The boards must follow each other without a gap, at most 99 of them.
    static Result<std::string> write(const std::vector<PbnBoard>& boards);
};

}  // namespace tarvo
