#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"

namespace tarvo {

// DGE deal files: records of 128 bytes, one a board, numbered by their place in the file. Bytes
// 1-68 hold the hands of North, East, South and West, 17 bytes each: for spades, hearts,
// diamonds and clubs a suit marker (the old PC symbols 0x06, 0x03, 0x04, 0x05) followed by the
// suit's rank letters from the ace down. Bytes 69-128 are blanks. The writer gives capital rank
// letters; the reader takes small ones too ("akq" is the ace, king and queen), as no other byte
// of the record could be meant by them.
class DgeFormat {
  public:
    static constexpr std::size_t kRecordSize = 128;
    static constexpr std::size_t kHandsSize = 68;

    // Every record checked before any is accepted; the problem names the board. Line ends and
    // Ctrl-Z after the last record are ignored.
    static Result<std::vector<Deal>> parse(std::string_view bytes);
    // The 68 bytes of the four hands.
    static Result<Deal> parseHands(std::string_view hands);
    static void appendHands(std::string& out, const Deal& deal);
    static std::string write(const std::vector<Deal>& deals);
};

}  // namespace tarvo
