/*
 * Reads a deal file into FileBoards that hold pocket tables, and writes hands out as PBN. read()
 * loads the whole file and treats it as PBN when the text contains "[Deal"; otherwise it is read
 * as BRI. Both parsers turn each Deal into a PocketTable through boardOf. Errors from the format
 * readers and from Deal::fromHand become std::runtime_error through valueOrThrow.
 */
#include "dealer/DealFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "hands/BriFormat.h"
#include "hands/PbnFormat.h"

namespace tarvo {

namespace {

FileBoard boardOf(int number, const Deal& deal) {
    // Card numbers are grouped by seat index in each seat's own order before fromSeatCards builds
    // the table.
    std::array<std::vector<int>, 4> cardsBySeat;
    for (Seat seat : kRecordSeatOrder)
        for (Card card : deal.cards(seat))
            cardsBySeat[static_cast<std::size_t>(seat)].push_back(card.number());
    return {number, PocketTable::fromSeatCards(cardsBySeat)};
}

template <typename T>
T valueOrThrow(Result<T> result) {
    if (!result)
        throw std::runtime_error(result.error().text);
    return std::move(result).value();
}

}  // namespace

std::vector<FileBoard> DealFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    if (text.find("[Deal") != std::string::npos)
        return parsePbn(text);
    return parseBri(text);
}

std::vector<FileBoard> DealFile::parseBri(const std::string& content) {
    std::vector<FileBoard> boards;
    for (const Deal& deal : valueOrThrow(BriFormat::parse(content)))
        boards.push_back(boardOf(static_cast<int>(boards.size()) + 1, deal));
    return boards;
}

std::vector<FileBoard> DealFile::parsePbn(const std::string& content) {
    std::vector<FileBoard> boards;
    for (const PbnBoard& board : valueOrThrow(PbnFormat::parseBoards(content)))
        boards.push_back(boardOf(board.number, board.deal));
    return boards;
}

void DealFile::writePbn(const std::filesystem::path& path, const std::vector<Hand>& hands) {
    std::vector<PbnBoard> boards;
    for (const Hand& hand : hands)
        boards.push_back({hand.number, valueOrThrow(Deal::fromHand(hand))});
    std::ofstream out(path, std::ios::binary);
    out << PbnFormat::write("", 0, boards);
    // The stream is checked only after writing, so a file that failed to open also ends in the
    // cannot-write error.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tarvo
