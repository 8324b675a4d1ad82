#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"

namespace tarvo {

// One board as a PBN game.
struct PbnBoard {
    int number = 0;
    Deal deal;
};

// Portable Bridge Notation: games of tags [Name "value"] separated by blank lines. The writer
// gives every board the tags Event, Site, Date, Board, Dealer, Vulnerable and Deal; the reader
// takes the Deal tag of each game in file order and ignores comments and every other tag.
class PbnFormat {
  public:
    // Files larger than this are no deal file of at most 999 boards.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The deals of the games that have a Deal tag, each a complete deal of 52 distinct cards;
    // the problem, naming the board and the line, otherwise.
    static Result<std::vector<Deal>> parse(std::string_view text);
    // The same, each deal with its board number: the game's Board tag when it holds 1..999,
    // else the deal's place in the file.
    static Result<std::vector<PbnBoard>> parseBoards(std::string_view text);
    // A Deal tag value: "N:" (or E, S, W) and the four hands clockwise from that seat.
    static Result<Deal> parseDeal(std::string_view value);

    static std::string write(std::string_view eventName, std::int32_t eventDate,
                             const std::vector<PbnBoard>& boards);
    static std::string dealText(const Deal& deal);
    // "yyyy.mm.dd" of a day number; "????.??.??" for no date.
    static std::string dateText(std::int32_t day);
    // "None", "NS", "EW" or "All" for the board.
    static std::string_view vulnerableText(int board);
};

}  // namespace tarvo
