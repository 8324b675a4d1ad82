#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"
#include "hands/PbnFormat.h"

namespace tarvo {

// LIN, the form online hand viewers replay: one line a board of "tag|value|" pairs. A board's
// line carries md (the dealer 1 South, 2 West, 3 North, 4 East, then the hands of South, West,
// North and East, each "S..H..D..C.." from the ace down, separated by commas), sv (o none,
// n North-South, e East-West, b both) and ah ("Board 25"). The reader takes every line with an
// md tag as a board, numbered by its ah (or qx, as "o25") tag; the dealer and vulnerability it
// states must be the ones of that board number. Other tags (names, bidding, play) are skipped.
class LinFormat {
  public:
    // Every board checked before any is accepted; "Line N: ..." names the problem otherwise.
    static Result<std::vector<PbnBoard>> parse(std::string_view text);
    // The md value: the dealer digit and the hands (the fourth may be left out).
    static Result<Deal> parseDeal(std::string_view value);

    static std::string write(const std::vector<PbnBoard>& boards);
    // One board's line, without its line end.
    static std::string boardLine(const PbnBoard& board);
    static std::string dealText(const Deal& deal, int board);
    // 1 South, 2 West, 3 North, 4 East: the dealer of the board as md writes it.
    static char dealerDigit(int board);
    // 'o', 'n', 'e' or 'b' for the board.
    static char vulnerableLetter(int board);
};

}  // namespace tarvo
