#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"
#include "hands/DoubleDummyResult.h"

namespace tarvo {

// One board as a PBN game.
struct PbnBoard {
    int number = 0;
    Deal deal;
    // Written as DoubleDummyTricks and OptimumResultTable; read from DoubleDummyTricks.
    std::optional<DoubleDummyTable> tricks = std::nullopt;
    // Written as OptimumScore and ParContract.
    std::optional<ParResult> par = std::nullopt;
};

// What an import takes from a PBN file.
struct PbnFile {
    std::string eventName;  // the first game's Event tag, as UTF-8; empty when it has none
    std::vector<PbnBoard> boards;
};

// Portable Bridge Notation: games of tags [Name "value"] separated by blank lines. The writer
// gives the export form: the fifteen mandatory tags in their order ("?" for what is unknown, ""
// for what a dealing program has no part in), then the analysis tags in alphabetical order;
// Latin-1 when every character has a Latin-1 code, else UTF-8, announced either way. The reader
// takes the Deal, Board and DoubleDummyTricks tags of each game and the first Event tag, and
// ignores comments, table lines and every other tag; line ends may be LF, CR LF or CR.
class PbnFormat {
  public:
    // Files larger than this are no deal file of at most 999 boards.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The deals of the games that have a Deal tag, each a complete deal of 52 distinct cards;
    // the problem, naming the board and the line, otherwise.
    static Result<std::vector<Deal>> parse(std::string_view text);
    // The same, each deal with the board number of its game's Board tag (1..999): a game
    // without one, or a number that comes twice, rejects the file.
    static Result<std::vector<PbnBoard>> parseBoards(std::string_view text);
    // The boards and the event name. A tag value that is valid UTF-8 is read as UTF-8, anything
    // else in the declared single-byte set (Windows-1252 for Latin-1 and for no declaration).
    static Result<PbnFile> read(std::string_view text);
    // A Deal tag value: "N:" (or E, S, W) and the four hands clockwise from that seat.
    static Result<Deal> parseDeal(std::string_view value);

    // `setTags` (name, value) go into every game after the mandatory tags: the set's
    // commitment and, once revealed, its key.
    static std::string write(std::string_view eventName, std::int32_t eventDate,
                             const std::vector<PbnBoard>& boards,
                             const std::vector<std::pair<std::string, std::string>>& setTags = {});
    // The four hands clockwise from `first`.
    static std::string dealText(const Deal& deal, Seat first = Seat::North);
    // "yyyy.mm.dd" of a day number; "????.??.??" for no date.
    static std::string dateText(std::int32_t day);
    // "None", "NS", "EW" or "All" for the board.
    static std::string_view vulnerableText(int board);
};

}  // namespace tarvo
