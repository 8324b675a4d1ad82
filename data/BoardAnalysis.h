#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// The stored double-dummy analysis of one board (table `Analysis` in the Hand file). `deal` is
// the board's four seat strings (north, south, west, east) when it was solved: a result whose
// deal differs from the board's is stale and is never used.
struct BoardAnalysis {
    std::int32_t event = 0;
    std::int32_t number = 0;
    std::string deal;
    // 20 hexadecimal digits: declarers N, S, E, W, each in NT, spades, hearts, diamonds, clubs.
    std::string tricks;
    std::int32_t parScore = 0;  // North-South's view
    std::string parContracts;   // "4S-NS", "5DX-EW-2", ... separated by ","

    friend bool operator==(const BoardAnalysis&, const BoardAnalysis&) = default;
};

}  // namespace tarvo
