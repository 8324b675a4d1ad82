#include "hands/LinFormat.h"

#include <array>
#include <optional>

#include "hands/BoardConditions.h"
#include "hands/PrintableText.h"

namespace tarvo {

namespace {
// md lists the hands from South round to East.
constexpr std::array<Seat, 4> kLinSeats{Seat::South, Seat::West, Seat::North, Seat::East};
constexpr std::array<Suit, 4> kSuitOrder{Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
constexpr std::string_view kSuitLetters = "SHDC";

struct Pair {
    std::string tag;
    std::string_view value;
};

FileError problemAt(std::size_t line, const std::string& text) {
    return FileError::invalidValue("Line " + std::to_string(line) + ": " + text);
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The tag|value| pairs of one line; the problem when the line is not made of them.
Result<std::vector<Pair>> splitPairs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t bar = line.find('|', at);
        if (bar == std::string_view::npos) {
            fields.push_back(line.substr(at));
            break;
        }
        fields.push_back(line.substr(at, bar - at));
        at = bar + 1;
    }
    // The closing bar of the last value leaves an empty field behind it.
    if (fields.size() > 1 && fields.back().empty() && fields.size() % 2 == 1)
        fields.pop_back();
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        std::string_view tag = fields[i];
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t'))
            tag.remove_prefix(1);
        if (tag.size() != 2 || !isLetter(tag[0]) || !isLetter(tag[1]))
            return FileError::invalidValue("\"" + printableText(tag) +
                                           "\" is no LIN tag of two letters.");
        if (i + 1 >= fields.size())
            return FileError::invalidValue("the tag " + std::string(tag) +
                                           " has no value closed by |.");
        pairs.push_back(Pair{{lower(tag[0]), lower(tag[1])}, fields[i + 1]});
    }
    return pairs;
}

const Pair* findPair(const std::vector<Pair>& pairs, std::string_view tag) {
    for (const Pair& pair : pairs)
        if (pair.tag == tag)
            return &pair;
    return nullptr;
}

std::optional<std::string> placeHand(DealBuilder& builder, Seat seat, std::string_view hand) {
    const std::string who(seatName(seat));
    std::optional<std::size_t> suit;
    for (char c : hand) {
        // No rank letter is a suit letter, in either case.
        const auto letter = kSuitLetters.find(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
        if (letter != std::string_view::npos) {
            if (suit && letter <= *suit)
                return who + "'s hand \"" + printableText(hand) + "\" names the " +
                       std::string(1, kSuitLetters[letter]) + " suit out of order S, H, D, C.";
            suit = letter;
            continue;
        }
        if (!suit)
            return who + "'s hand \"" + printableText(hand) +
                   "\" does not start with a suit letter.";
        const auto card = Card::fromRankChar(kSuitOrder[*suit], c);
        if (!card)
            return who + "'s hand \"" + printableText(hand) + "\" has \"" +
                   printableText(std::string_view(&c, 1)) + "\", which is no rank or suit.";
        if (auto problem = builder.place(seat, *card))
            return problem;
    }
    if (builder.count(seat) != 13)
        return who + " has " + std::to_string(builder.count(seat)) + " cards instead of 13.";
    return std::nullopt;
}

// "Board 25" (any case, blanks around) or a bare number: 1..999; 0 otherwise.
int boardNumberIn(std::string_view text, std::string_view word) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() > word.size()) {
        bool same = true;
        for (std::size_t i = 0; i < word.size(); ++i)
            same = same && lower(text[i]) == word[i];
        if (same) {
            text.remove_prefix(word.size());
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
        }
    }
    if (text.empty() || text.size() > 3)
        return 0;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The board number of a line: its ah tag, else its qx tag ("o25", "c25").
std::optional<int> boardNumberOf(const std::vector<Pair>& pairs) {
    if (const Pair* heading = findPair(pairs, "ah"))
        if (const int number = boardNumberIn(heading->value, "board"); number > 0)
            return number;
    if (const Pair* room = findPair(pairs, "qx")) {
        std::string_view value = room->value;
        if (!value.empty() && (lower(value.front()) == 'o' || lower(value.front()) == 'c'))
            value.remove_prefix(1);
        if (const int number = boardNumberIn(value, ""); number > 0)
            return number;
    }
    return std::nullopt;
}

std::optional<char> vulnerableLetterOf(std::string_view value) {
    if (value.size() != 1)
        return std::nullopt;
    switch (lower(value[0])) {
        case 'o':
        case '0':
            return 'o';
        case 'n':
            return 'n';
        case 'e':
            return 'e';
        case 'b':
            return 'b';
        default:
            return std::nullopt;
    }
}

std::string_view dealerWord(char digit) {
    static constexpr std::array<std::string_view, 4> kWords{"South", "West", "North", "East"};
    return kWords[static_cast<std::size_t>(digit - '1')];
}

std::string_view vulnerableWords(char letter) {
    switch (letter) {
        case 'n':
            return "North-South";
        case 'e':
            return "East-West";
        case 'b':
            return "both sides";
        default:
            return "neither side";
    }
}

// A board's line checked whole: its deal, its number, and the dealer and vulnerability it
// states against the ones of that number.
Result<PbnBoard> readBoard(const std::vector<Pair>& pairs, std::string_view deal) {
    const auto number = boardNumberOf(pairs);
    if (!number)
        return FileError::invalidValue(
            "the board has no board number 1 to 999 (ah|Board N| or qx|oN|).");
    const std::string board = "board " + std::to_string(*number);
    auto parsed = LinFormat::parseDeal(deal);
    if (!parsed)
        return FileError::invalidValue(board + ", " + parsed.error().text);
    const char dealer = deal.front();
    if (dealer != LinFormat::dealerDigit(*number))
        return FileError::invalidValue(board + " is dealt by " + std::string(dealerWord(dealer)) +
                                       " in md, but the dealer of " + board + " is " +
                                       std::string(dealerWord(LinFormat::dealerDigit(*number))) +
                                       ".");
    if (const Pair* vul = findPair(pairs, "sv")) {
        const auto letter = vulnerableLetterOf(vul->value);
        if (!letter)
            return FileError::invalidValue(board + ", the vulnerability \"" +
                                           printableText(vul->value) + "\" is none of o, n, e, b.");
        if (*letter != LinFormat::vulnerableLetter(*number))
            return FileError::invalidValue(
                board + " has " + std::string(vulnerableWords(*letter)) +
                " vulnerable in sv, but on " + board + " " +
                std::string(vulnerableWords(LinFormat::vulnerableLetter(*number))) + " is.");
    }
    return PbnBoard{*number, std::move(parsed).value()};
}
}  // namespace

char LinFormat::dealerDigit(int board) {
    const std::string_view dealer = dealerOf(board);
    switch (dealer.front()) {
        case 'S':
            return '1';
        case 'W':
            return '2';
        case 'N':
            return '3';
        default:
            return '4';
    }
}

char LinFormat::vulnerableLetter(int board) {
    const std::string_view vul = vulnerabilityOf(board);
    if (vul == "N/S")
        return 'n';
    if (vul == "E/W")
        return 'e';
    if (vul == "All")
        return 'b';
    return 'o';
}

Result<Deal> LinFormat::parseDeal(std::string_view value) {
    if (value.empty() || value.front() < '1' || value.front() > '4')
        return FileError::invalidValue("the deal \"" + printableText(value) +
                                       "\" does not start with its dealer, 1 to 4.");
    std::vector<std::string_view> hands;
    std::size_t at = 1;
    for (;;) {
        const std::size_t comma = value.find(',', at);
        hands.push_back(
            value.substr(at, comma == std::string_view::npos ? value.npos : comma - at));
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    // Writers leave out the last hand, or leave it empty after its comma.
    if (hands.size() == 4 && hands.back().empty())
        hands.pop_back();
    if (hands.size() != 3 && hands.size() != 4)
        return FileError::invalidValue("the deal has " + std::to_string(hands.size()) +
                                       " hands instead of 4.");
    DealBuilder builder;
    for (std::size_t i = 0; i < hands.size(); ++i)
        if (auto problem = placeHand(builder, kLinSeats[i], hands[i]))
            return FileError::invalidValue(*problem);
    if (hands.size() == 3)
        builder.giveRemainingTo(kLinSeats[3]);
    return builder.build();
}

Result<std::vector<PbnBoard>> LinFormat::parse(std::string_view text) {
    if (text.size() > PbnFormat::kMaxFileSize)
        return FileError::invalidValue("The file is too large to be a deal file.");
    std::vector<PbnBoard> boards;
    std::vector<std::size_t> lineOfBoard(kMaxBoards + 1, 0);
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        ++lineNumber;
        const std::size_t end = text.find('\n', at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? text.npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        auto pairs = splitPairs(line);
        if (!pairs)
            return problemAt(lineNumber, pairs.error().text);
        const Pair* deal = nullptr;
        for (const Pair& pair : pairs.value()) {
            if (pair.tag != "md")
                continue;
            if (deal)
                return problemAt(lineNumber, "a second md tag; a line holds one board.");
            deal = &pair;
        }
        if (!deal)
            continue;
        auto board = readBoard(pairs.value(), deal->value);
        if (!board)
            return problemAt(lineNumber, board.error().text);
        const auto number = static_cast<std::size_t>(board.value().number);
        if (const std::size_t earlier = lineOfBoard[number])
            return problemAt(lineNumber, "board " + std::to_string(number) +
                                             " comes a second time (first on line " +
                                             std::to_string(earlier) + ").");
        lineOfBoard[number] = lineNumber;
        boards.push_back(std::move(board).value());
    }
    return boards;
}

std::string LinFormat::dealText(const Deal& deal, int board) {
    std::string text(1, dealerDigit(board));
    for (std::size_t n = 0; n < kLinSeats.size(); ++n) {
        if (n > 0)
            text.push_back(',');
        const auto& cards = deal.cards(kLinSeats[n]);
        for (std::size_t s = 0; s < kSuitOrder.size(); ++s) {
            text.push_back(kSuitLetters[s]);
            for (auto card = cards.rbegin(); card != cards.rend(); ++card)
                if (card->suit() == kSuitOrder[s])
                    text.push_back(card->rankChar());
        }
    }
    return text;
}

std::string LinFormat::boardLine(const PbnBoard& board) {
    const std::string number = std::to_string(board.number);
    return "qx|o" + number + "|md|" + dealText(board.deal, board.number) + "|rh||ah|Board " +
           number + "|sv|" + std::string(1, vulnerableLetter(board.number)) + "|pg||";
}

std::string LinFormat::write(const std::vector<PbnBoard>& boards) {
    std::string out;
    out.reserve(boards.size() * 96);
    for (const PbnBoard& board : boards) {
        out += boardLine(board);
        out += '\n';
    }
    return out;
}

}  // namespace tarvo
