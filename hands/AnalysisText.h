#pragma once

#include <string>

#include "data/Hand.h"
#include "hands/DoubleDummyResult.h"

namespace tarvo {

// The analysis of a board as `tarvo analyse` prints it.
class AnalysisText {
  public:
    // A small block: the board line, the table (declarers down, strains across) and par.
    static std::string text(const Hand& hand, const BoardResult& result);
    // The board's PBN tags: Board, Dealer, Vulnerable, Deal and the analysis tags.
    static std::string pbn(const Hand& hand, const BoardResult& result);
};

}  // namespace tarvo
