/*
 * Reads and writes Portable Bridge Notation deal files. Reading runs in stages: lone CRs become
 * line feeds, GameScanner splits the text into games of tags, and read() keeps each game that has
 * a Deal tag. For each such game it checks the deal with parseDeal and placeHand, checks the Board
 * number, and checks that no number comes twice; the first problem stops the whole read. The
 * character set declared near the top decides how tag text that is not UTF-8 is decoded. Writing
 * builds each board's game with appendTag, whose escaping is the one readTag undoes, using the
 * dealer and vulnerability that follow from the board number, then adds the analysis tags.
 */
#include "hands/PbnFormat.h"

#include <array>
#include <optional>

#include "data/DayNumber.h"
#include "hands/BoardConditions.h"
#include "hands/PrintableText.h"
#include "hands/TextEncoding.h"

namespace tarvo {

namespace {
// PBN lists hands clockwise from the seat named before the colon; parseDeal and dealText both find
// that seat's index here and step on modulo 4, so "E:" gives East, South, West, North.
constexpr std::array<Seat, 4> kClockwise{Seat::North, Seat::East, Seat::South, Seat::West};
// The order of the four dot-separated groups of a hand, in both reading and writing.
constexpr std::array<Suit, 4> kPbnSuitOrder{Suit::Spades, Suit::Hearts, Suit::Diamonds,
                                            Suit::Clubs};
constexpr const char* kLineEnd = "\r\n";
// Board numbers index lineOfBoard directly, so read() allocates kMaxBoardNumber + 1 slots and
// leaves slot 0 unused.
constexpr int kMaxBoardNumber = 999;

struct Tag {
    std::string name;
    std::string value;
    // The line holding the tag's opening bracket, used in error messages.
    std::size_t line = 0;
};

using Game = std::vector<Tag>;

// Line feed is left out on purpose: the scanner handles it apart to count lines and to find blank
// lines.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

FileError problemAt(std::size_t line, const std::string& text) {
    return FileError::invalidValue("Line " + std::to_string(line) + ": " + text);
}

// Splits the text into games: groups of tags that end at a blank line or where a tag name
// comes again. Comments, escape lines and the text of auction and play sections are skipped.
class GameScanner {
  public:
    explicit GameScanner(std::string_view text) : text_(text) {}

    // One pass over the text, in which each branch leaves pos_ on the next unread character. A
    // line ends a game only when nothing but blanks stood on it. Lines of auction or play text
    // fall into the final else, which marks the line as having content, so they keep the game
    // going.
    Result<std::vector<Game>> scan() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                if (!lineHasContent_)
                    endGame();
                ++line_;
                lineHasContent_ = false;
                ++pos_;
            } else if (isBlank(c)) {
                ++pos_;
            } else if (c == '%' && !lineHasContent_) {
                skipToLineEnd();
            } else if (c == ';') {
                skipToLineEnd();
            } else if (c == '{') {
                if (auto failed = skipComment())
                    return *failed;
            } else if (c == '[') {
                if (auto failed = readTag())
                    return *failed;
            } else {
                lineHasContent_ = true;
                ++pos_;
            }
        }
        // The last game needs no blank line after it.
        endGame();
        return std::move(games_);
    }

  private:
    // An empty game is never stored, so runs of blank lines add nothing; game_ is cleared after
    // the move so the next game starts empty.
    void endGame() {
        if (!game_.empty())
            games_.push_back(std::move(game_));
        game_.clear();
    }

    void skipToLineEnd() {
        lineHasContent_ = true;
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
    }

    // Brace comments may span lines. The newlines inside are counted here, and because the line is
    // marked as having content, a blank line inside a comment does not end the game. An error
    // names the line where the comment opened.
    std::optional<FileError> skipComment() {
        const std::size_t opened = line_;
        lineHasContent_ = true;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] == '}') {
                ++pos_;
                return std::nullopt;
            }
            if (text_[pos_] == '\n')
                ++line_;
        }
        return problemAt(opened, "the comment opened here is not closed.");
    }

    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }

    std::optional<FileError> readTag() {
        lineHasContent_ = true;
        ++pos_;
        skipBlanks();
        Tag tag;
        tag.line = line_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            tag.name.push_back(text_[pos_++]);
        if (tag.name.empty())
            return problemAt(line_, "a tag has no name.");
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != '"')
            return problemAt(line_, "the tag " + printableText(tag.name) + " has no value.");
        for (++pos_;; ++pos_) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                return problemAt(
                    line_, "the value of the tag " + printableText(tag.name) + " is not closed.");
            char c = text_[pos_];
            if (c == '"')
                break;
            if (c == '\\' && pos_ + 1 < text_.size() &&
                (text_[pos_ + 1] == '"' || text_[pos_ + 1] == '\\'))
                c = text_[++pos_];
            tag.value.push_back(c);
        }
        ++pos_;
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != ']')
            return problemAt(line_, "the tag " + printableText(tag.name) + " is not closed by ].");
        ++pos_;
        // A tag name already in the current game starts a new game, so games with no blank line
        // between them still come apart; each game therefore holds every name at most once.
        for (const Tag& earlier : game_) {
            if (earlier.name == tag.name) {
                endGame();
                break;
            }
        }
        game_.push_back(std::move(tag));
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    bool lineHasContent_ = false;
    Game game_;
    std::vector<Game> games_;
};

// Takes the letter in either case, as it may be written before the colon of a Deal value.
std::optional<Seat> seatOfLetter(char c) {
    switch (c) {
        case 'N':
        case 'n':
            return Seat::North;
        case 'E':
        case 'e':
            return Seat::East;
        case 'S':
        case 's':
            return Seat::South;
        case 'W':
        case 'w':
            return Seat::West;
        default:
            return std::nullopt;
    }
}

// Runs of blanks produce no empty words, so extra spaces between hands do no harm.
std::vector<std::string_view> splitOnBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Places one hand's cards into the builder, suit by suit in kPbnSuitOrder, and returns a message
// on the first problem. Exactly three dots are needed, and an empty group stands for a void:
// "AK.QJ..T98" has three. A fourth dot stops the loop with suitIndex at 4, which the check below
// then rejects. Problems reported by the builder are passed up unchanged.
std::optional<std::string> placeHand(DealBuilder& builder, Seat seat, std::string_view hand) {
    const std::string who(seatName(seat));
    // A dash marks a hand that is left out, which this reader rejects.
    if (hand == "-")
        return who + "'s hand is not given.";
    std::size_t suitIndex = 0;
    for (char c : hand) {
        if (c == '.') {
            if (++suitIndex == kPbnSuitOrder.size())
                break;
            continue;
        }
        const auto card = Card::fromRankChar(kPbnSuitOrder[suitIndex], c);
        if (!card)
            return who + "'s hand \"" + printableText(hand) + "\" has \"" +
                   printableText(std::string_view(&c, 1)) + "\", which is no rank.";
        if (auto problem = builder.place(seat, *card))
            return problem;
    }
    // Fewer than three dots leave suitIndex below 3.
    if (suitIndex != kPbnSuitOrder.size() - 1)
        return who + "'s hand \"" + printableText(hand) +
               "\" does not have four suits separated by dots.";
    return std::nullopt;
}
}  // namespace

// Skips leading blanks, then requires "N:" (any seat, either case) and exactly four hands
// separated by blanks. The first hand belongs to the named seat and the rest follow clockwise. The
// result is whatever builder.build() makes of the cards placed.
Result<Deal> PbnFormat::parseDeal(std::string_view value) {
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    const auto first = value.size() >= 2 && value[1] == ':' ? seatOfLetter(value[0]) : std::nullopt;
    if (!first)
        return FileError::invalidValue("the deal \"" + printableText(value) +
                                       "\" does not start with a seat and a colon, as in N:.");
    const auto hands = splitOnBlanks(value.substr(2));
    if (hands.size() != kClockwise.size())
        return FileError::invalidValue("the deal has " + std::to_string(hands.size()) +
                                       " hands instead of 4.");
    std::size_t seatIndex = 0;
    // This loop ends because seatOfLetter only returns seats that are listed in kClockwise.
    while (kClockwise[seatIndex] != *first)
        ++seatIndex;
    DealBuilder builder;
    for (std::string_view hand : hands) {
        if (auto problem = placeHand(builder, kClockwise[seatIndex], hand))
            return FileError::invalidValue(*problem);
        seatIndex = (seatIndex + 1) % kClockwise.size();
    }
    return builder.build();
}

namespace {
// The number of a Board tag, 1..999; 0 for anything else.
int boardTagNumber(std::string_view value) {
    // Accepts digits only, with no sign or blanks. A value already above 99 before another digit
    // would pass 999, so the loop returns early: "1000" fails at its last digit. Leading zeros are
    // accepted, so "007" is 7.
    int number = 0;
    if (value.empty())
        return 0;
    for (char c : value) {
        if (c < '0' || c > '9' || number > 99)
            return 0;
        number = number * 10 + (c - '0');
    }
    return number <= 999 ? number : 0;
}

// Returns the first tag with that name; readTag keeps names unique within a game.
const Tag* findTag(const Game& game, std::string_view name) {
    for (const Tag& tag : game)
        if (tag.name == name)
            return &tag;
    return nullptr;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The character set the file declares ("%Content-type: text/x-pbn; charset=..."), among its
// first lines. Text that is valid UTF-8 is UTF-8 whatever is declared; the declaration picks
// the single-byte set of the rest: ISO-8859-15 when named, else Windows-1252, which reads
// Latin-1 the same and gives the bytes 0x80-0x9F their Windows characters.
SingleByteCharset declaredSingleByteSet(std::string_view text) {
    // Searches only the first 4096 bytes, lower-cased so that the declaration matches in any
    // letter case.
    const std::string_view head = text.substr(0, 4096);
    std::string lower(head.size(), ' ');
    for (std::size_t i = 0; i < head.size(); ++i)
        lower[i] = lowerCase(head[i]);
    const auto announced = lower.find("charset=");
    if (announced == std::string::npos)
        return SingleByteCharset::Windows1252;
    const std::string_view rest = std::string_view(lower).substr(announced + 8);
    // The charset name ends at a blank, a line end, a semicolon or a quote, or at the end of the
    // searched part.
    const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n;\""));
    return name == "iso-8859-15" || name == "latin-9" || name == "latin9"
               ? SingleByteCharset::Latin9
               : SingleByteCharset::Windows1252;
}

// Lone CRs (old Macintosh line ends) as line feeds; CR LF stays.
std::string withLineFeeds(std::string_view text) {
    // Changes only a CR that is not followed by LF. A CR LF keeps its CR, which the scanner then
    // skips as a blank, so line numbers match the file for all three line-end styles.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n'))
            out[i] = '\n';
    return out;
}
}  // namespace

// The whole text is scanned before any game is used, so a malformed tag fails the file even when
// its game has no deal.
Result<PbnFile> PbnFormat::read(std::string_view text) {
    if (text.size() > kMaxFileSize)
        return FileError::invalidValue("The file is too large to be a deal file.");
    const std::string lines = withLineFeeds(text);
    auto games = GameScanner(lines).scan();
    if (!games)
        return games.error();
    // The declaration is looked up in the text as given, not in the converted copy.
    const SingleByteCharset charset = declaredSingleByteSet(text);
    PbnFile file;
    // Holds the line of each board number's Board tag; 0 means the number has not been seen yet,
    // since lines count from 1.
    std::vector<std::size_t> lineOfBoard(kMaxBoardNumber + 1, 0);
    for (const Game& game : games.value()) {
        // Takes the Event tag from the first game that has one, as long as no board has been
        // stored yet; the game that holds the first board still counts.
        if (file.eventName.empty() && file.boards.empty())
            if (const Tag* event = findTag(game, "Event"))
                file.eventName = decodedText(event->value, charset);
        const Tag* dealTag = findTag(game, "Deal");
        if (!dealTag)
            continue;
        // The board's 1-based place among the accepted boards; a deal error names it when the
        // Board tag is missing or unusable.
        const int position = static_cast<int>(file.boards.size()) + 1;
        const Tag* boardTag = findTag(game, "Board");
        // The deal is checked before the Board tag, so a bad deal is reported even in a game that
        // also lacks its board number.
        auto deal = parseDeal(dealTag->value);
        if (!deal) {
            const std::string board = boardTag && boardTagNumber(boardTag->value) > 0
                                          ? boardTag->value
                                          : std::to_string(position);
            return problemAt(dealTag->line, "board " + board + ", " + deal.error().text);
        }
        if (!boardTag)
            return problemAt(dealTag->line,
                             "the deal has no Board tag; every deal needs its board number.");
        const int number = boardTagNumber(boardTag->value);
        if (number == 0)
            return problemAt(boardTag->line, "the Board tag \"" + printableText(boardTag->value) +
                                                 "\" is not a board number 1 to 999.");
        // A repeated number is reported together with the line of its first Board tag.
        if (const std::size_t earlier = lineOfBoard[static_cast<std::size_t>(number)])
            return problemAt(boardTag->line, "board " + std::to_string(number) +
                                                 " comes a second time (first on line " +
                                                 std::to_string(earlier) + ").");
        lineOfBoard[static_cast<std::size_t>(number)] = boardTag->line;
        PbnBoard board{number, std::move(deal).value()};
        if (const Tag* tricks = findTag(game, "DoubleDummyTricks"))
            board.tricks = DoubleDummyTable::fromHexText(tricks->value);
        file.boards.push_back(std::move(board));
    }
    return file;
}

// Returns read()'s boards without the event name.
Result<std::vector<PbnBoard>> PbnFormat::parseBoards(std::string_view text) {
    auto file = read(text);
    if (!file)
        return file.error();
    return std::move(file.value().boards);
}

Result<std::vector<Deal>> PbnFormat::parse(std::string_view text) {
    auto boards = parseBoards(text);
    if (!boards)
        return boards.error();
    std::vector<Deal> deals;
    deals.reserve(boards.value().size());
    for (PbnBoard& board : boards.value())
        deals.push_back(std::move(board.deal));
    return deals;
}

// Writes the seat letter and a colon, then the hands clockwise from that seat; from West the order
// is West, North, East, South. Each hand's suits are joined by dots, with an empty group for a
// void. Within a suit the cards come in the reverse of the order the hand stores them in.
std::string PbnFormat::dealText(const Deal& deal, Seat first) {
    std::string text(1, seatLetter(first));
    text.push_back(':');
    std::size_t start = 0;
    while (kClockwise[start] != first)
        ++start;
    for (std::size_t n = 0; n < kClockwise.size(); ++n) {
        const Seat seat = kClockwise[(start + n) % kClockwise.size()];
        if (n > 0)
            text.push_back(' ');
        const auto& cards = deal.cards(seat);
        for (std::size_t s = 0; s < kPbnSuitOrder.size(); ++s) {
            if (s > 0)
                text.push_back('.');
            for (auto card = cards.rbegin(); card != cards.rend(); ++card)
                if (card->suit() == kPbnSuitOrder[s])
                    text.push_back(card->rankChar());
        }
    }
    return text;
}

// A day of zero or less is written as PBN's unknown date. Any other day is formatted by DayNumber
// as dd/mm/yyyy and cut by position: the year from index 6, the month from 3 and the day from 0.
std::string PbnFormat::dateText(std::int32_t day) {
    if (day <= 0)
        return "????.??.??";
    const std::string shown = DayNumber::format(day);  // dd/mm/yyyy
    return shown.substr(6) + "." + shown.substr(3, 2) + "." + shown.substr(0, 2);
}

// Maps vulnerabilityOf's texts to the PBN words; any other text is written as None.
std::string_view PbnFormat::vulnerableText(int board) {
    const std::string_view vul = vulnerabilityOf(board);
    if (vul == "N/S")
        return "NS";
    if (vul == "E/W")
        return "EW";
    if (vul == "All")
        return "All";
    return "None";
}

namespace {
// Puts a backslash before each quote and backslash, which readTag turns back, and ends every tag
// with CR LF.
void appendTag(std::string& out, std::string_view name, std::string_view value) {
    out += '[';
    out += name;
    out += " \"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out += "\"]";
    out += kLineEnd;
}

// A dealer text that is empty or does not start with a seat letter falls back to North.
Seat seatOfDealer(std::string_view dealer) {
    return seatOfLetter(dealer.empty() ? 'N' : dealer.front()).value_or(Seat::North);
}

// The trick table goes out twice. One copy is the hex DoubleDummyTricks value that read() takes
// back. The other is a table of one line per declarer and strain, giving the seat letter, the
// strain text and the tricks. In ParContract, a par side of a single seat is widened to its
// partnership, and an empty contract list is written as Pass.
void appendAnalysis(std::string& out, const PbnBoard& board) {
    if (board.tricks) {
        appendTag(out, "DoubleDummyTricks", board.tricks->hexText());
        // Column widths as the standard writes them: one backslash, not an escaped one.
        out +=
            std::string("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]") + kLineEnd;
        for (Seat declarer : kDeclarerOrder)
            for (Strain strain : kStrainOrder)
                out += std::string(1, seatLetter(declarer)) + " " +
                       std::string(strainText(strain)) + " " +
                       std::to_string(board.tricks->tricks(declarer, strain)) + kLineEnd;
    }
    if (board.par) {
        appendTag(out, "OptimumScore", board.par->scoreText());
        std::string contracts;
        for (const ParContract& contract : board.par->contracts) {
            if (!contracts.empty())
                contracts += ", ";
            const std::string side = contract.seats == "N" || contract.seats == "S" ? "NS"
                                     : contract.seats == "E" || contract.seats == "W"
                                         ? "EW"
                                         : contract.seats;
            contracts += side + " " + contract.contractText();
        }
        appendTag(out, "ParContract", contracts.empty() ? "Pass" : contracts);
    }
}
}  // namespace

// Each board starts with a blank line, which ends the previous game for a reader. Then come the
// mandatory tags, the dealer and vulnerability that follow from the board number, the deal written
// from the dealer's seat, the caller's set tags and the analysis.
std::string PbnFormat::write(std::string_view eventName, std::int32_t eventDate,
                             const std::vector<PbnBoard>& boards,
                             const std::vector<std::pair<std::string, std::string>>& setTags) {
    // Latin-1 as the standard has it, unless the name needs more or its Latin-1 bytes would
    // read back as UTF-8 ("Ã©").
    auto latin1 = utf8ToLatin1(eventName);
    // Drops the Latin-1 form if converting changed the bytes and the result still reads as valid
    // UTF-8, because read() would then decode it as UTF-8; the name is then written and declared
    // as UTF-8.
    if (latin1 && *latin1 != eventName && isValidUtf8(*latin1))
        latin1.reset();
    const std::string name = latin1 ? *latin1 : std::string(eventName);
    std::string out = std::string("% PBN 2.1") + kLineEnd + "% EXPORT" + kLineEnd +
                      "%Content-type: text/x-pbn; charset=" + (latin1 ? "ISO-8859-1" : "UTF-8") +
                      kLineEnd + "%Creator: tarvo" + kLineEnd;
    // The date is worked out once, and every game carries the same one.
    const std::string date = dateText(eventDate);
    for (const PbnBoard& board : boards) {
        const std::string_view dealer = dealerOf(board.number);
        out += kLineEnd;
        appendTag(out, "Event", name.empty() ? "?" : name);
        appendTag(out, "Site", "?");
        appendTag(out, "Date", date);
        appendTag(out, "Board", std::to_string(board.number));
        for (const char* player : {"West", "North", "East", "South"})
            appendTag(out, player, "");
        appendTag(out, "Dealer", dealer);
        appendTag(out, "Vulnerable", vulnerableText(board.number));
        appendTag(out, "Deal", dealText(board.deal, seatOfDealer(dealer)));
        for (const char* unplayed : {"Scoring", "Declarer", "Contract", "Result"})
            appendTag(out, unplayed, "");
        for (const auto& [tag, value] : setTags)
            appendTag(out, tag, value);
        appendAnalysis(out, board);
    }
    return out;
}

}  // namespace tarvo
