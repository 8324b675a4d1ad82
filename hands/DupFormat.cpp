#include "hands/DupFormat.h"

#include <charconv>

#include "hands/BriFormat.h"
#include "hands/DealRecords.h"
#include "hands/DgeFormat.h"
#include "hands/PrintableText.h"

namespace tarvo {

namespace {
constexpr std::size_t kBriSize = 78;
constexpr std::size_t kSetAt = kBriSize + DgeFormat::kHandsSize;  // 146

// A left-aligned, blank-padded number; 0 when the field holds anything else.
int fieldNumber(std::string_view field) {
    const auto last = field.find_last_not_of(' ');
    if (last == std::string_view::npos)
        return 0;
    const std::string_view digits = field.substr(0, last + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

void appendField(std::string& out, int value, std::size_t width) {
    std::string text = std::to_string(value);
    text.resize(width, ' ');
    out += text;
}

struct SetTrailer {
    int lowest = 0;
    int highest = 0;
};

std::optional<std::string> checkTrailer(std::string_view trailer, SetTrailer& set) {
    for (std::size_t i = 0; i < 2; ++i)
        if (trailer[i] != 'Y' && trailer[i] != 'N')
            return "the set part \"" + printableText(trailer) +
                   "\" does not start with two Y or N answers.";
    set.lowest = fieldNumber(trailer.substr(2, 3));
    set.highest = fieldNumber(trailer.substr(7, 3));
    if (set.lowest < 1 || set.highest < set.lowest || fieldNumber(trailer.substr(5, 2)) < 1)
        return "the set part \"" + printableText(trailer) +
               "\" does not give the lowest board, the copies and the highest board.";
    return std::nullopt;
}
}  // namespace

Result<std::vector<PbnBoard>> DupFormat::parse(std::string_view bytes) {
    bytes = withoutTrailingLineEnds(bytes, kRecordSize);
    const std::size_t whole = bytes.size() / kRecordSize;
    if (const std::size_t rest = bytes.size() % kRecordSize; rest != 0)
        return badBoard(whole + 1,
                        "the file ends after " + std::to_string(rest) + " of its 156 bytes.");
    std::vector<PbnBoard> boards;
    SetTrailer first;
    for (std::size_t index = 0; index < whole; ++index) {
        const std::string_view record = bytes.substr(index * kRecordSize, kRecordSize);
        const std::size_t position = index + 1;
        SetTrailer set;
        if (auto problem = checkTrailer(record.substr(kSetAt), set))
            return badBoard(position, *problem);
        if (index == 0)
            first = set;
        else if (set.lowest != first.lowest || set.highest != first.highest)
            return badBoard(position, "the set part names boards " + std::to_string(set.lowest) +
                                          " to " + std::to_string(set.highest) +
                                          ", the first record " + std::to_string(first.lowest) +
                                          " to " + std::to_string(first.highest) + ".");
        const int number = first.lowest + static_cast<int>(index);
        auto bri = BriFormat::parseRecord(record.substr(0, kBriSize));
        if (!bri)
            return badBoard(static_cast<std::size_t>(number), bri.error().text);
        auto dge = DgeFormat::parseHands(record.substr(kBriSize, DgeFormat::kHandsSize));
        if (!dge)
            return badBoard(static_cast<std::size_t>(number), dge.error().text);
        for (Seat seat : kRecordSeatOrder)
            if (bri.value().cards(seat) != dge.value().cards(seat))
                return badBoard(static_cast<std::size_t>(number),
                                std::string("the card numbers and the suit letters give ") +
                                    "different deals.");
        boards.push_back(PbnBoard{number, std::move(bri).value()});
    }
    if (whole > 0) {
        const int named = first.highest - first.lowest + 1;
        if (named != static_cast<int>(whole))
            return badBoard(whole, "the set names boards " + std::to_string(first.lowest) + " to " +
                                       std::to_string(first.highest) + " but the file has " +
                                       std::to_string(whole) + " records.");
        if (named > kMaxBoards)
            return badBoard(whole, "a DUP file holds at most 99 boards.");
    }
    return boards;
}

Result<std::string> DupFormat::write(const std::vector<PbnBoard>& boards) {
    if (boards.size() > static_cast<std::size_t>(kMaxBoards))
        return FileError::invalidValue("The event has " + std::to_string(boards.size()) +
                                       " boards; a DUP file holds at most 99. Export it as BRI, "
                                       "DGE or PBN instead.");
    std::string out;
    if (boards.empty())
        return out;
    const int lowest = boards.front().number;
    const int highest = boards.back().number;
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i].number != lowest + static_cast<int>(i))
            return FileError::invalidValue("Board " + std::to_string(lowest + static_cast<int>(i)) +
                                           " is missing; a DUP file holds boards that follow "
                                           "each other without a gap.");
    out.reserve(boards.size() * kRecordSize);
    for (const PbnBoard& board : boards) {
        BriFormat::appendRecord(out, board.deal);
        out.resize(out.size() - (BriFormat::kRecordSize - kBriSize));
        DgeFormat::appendHands(out, board.deal);
        out += "YN";
        appendField(out, lowest, 3);
        appendField(out, 1, 2);
        appendField(out, highest, 3);
    }
    return out;
}

}  // namespace tarvo
