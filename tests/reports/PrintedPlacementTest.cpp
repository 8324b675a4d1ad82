// Every printed style read back from its PDF: each board's four holdings found by where they
// stand on the page (North topmost, South lowest, West leftmost, East rightmost), its dealer and
// its vulnerability, compared with the stored deal. The deals hold voids and suits of ten cards
// and more, and the boards are numbered 25 to 32.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "data/Store.h"
#include "reports/HandRecordStyle.h"
#include "tests/app/CommandTestSupport.h"
#include "tests/reports/ReportsTestSupport.h"

namespace tarvo {
namespace {

using testing::PdfTextRun;
using testing::pdfTextRuns;
using testing::PdfWord;
using testing::pdfWords;

const std::array<QString, 4> kSymbols{QStringLiteral("\u2660"), QStringLiteral("\u2665"),
                                      QStringLiteral("\u2666"), QStringLiteral("\u2663")};

// Where a style puts a board: the word that starts each cell and where it stands in the cell,
// and where the board number, dealer and vulnerability start, measured from that word (mm).
struct PrintedStyle {
    const char* name;
    std::vector<std::string> command;
    QString anchor;
    QPointF anchorInCell;
    QPointF number;
    QPointF dealer;
    QPointF vul;
    const char* handRecordStyle = nullptr;  // the letter, for the hand-record styles
};

// One board as read from the page.
struct ReadBoard {
    int number = 0;
    QString dealer;
    QString vul;
    std::array<std::array<QString, 4>, 4> holdings;  // [N, E, S, W][spades .. clubs]
};

int symbolIndex(const QString& text) {
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        if (text.startsWith(kSymbols[i]))
            return static_cast<int>(i);
    return -1;
}

double distance(const PdfWord& word, QPointF point) {
    return std::hypot(word.x - point.x(), word.y - point.y());
}

// Reads the boards of one PDF, failing the test where a cell is not a compass of four hands.
class PageReader {
  public:
    PageReader(const PrintedStyle& style, std::vector<PdfWord> words)
        : style_(style), words_(std::move(words)) {}

    std::vector<ReadBoard> boards() {
        std::vector<ReadBoard> found;
        for (const PdfWord& anchor : words_)
            if (anchor.text == style_.anchor)
                found.push_back(readCell(anchor));
        return found;
    }

  private:
    QPointF origin(const PdfWord& anchor) const {
        return QPointF(anchor.x, anchor.y) - style_.anchorInCell;
    }

    // The anchor whose cell holds `word`: the nearest cell origin above and to the left of it.
    const PdfWord* cellOf(const PdfWord& word) const {
        constexpr double kSlack = 3;
        const PdfWord* best = nullptr;
        double bestSum = -1e9;
        for (const PdfWord& anchor : words_) {
            if (anchor.text != style_.anchor || anchor.page != word.page)
                continue;
            const QPointF o = origin(anchor);
            if (o.x() > word.x + kSlack || o.y() > word.y + kSlack)
                continue;
            if (o.x() + o.y() > bestSum) {
                bestSum = o.x() + o.y();
                best = &anchor;
            }
        }
        return best;
    }

    std::vector<const PdfWord*> cellWords(const PdfWord& anchor) const {
        std::vector<const PdfWord*> in;
        for (const PdfWord& word : words_)
            if (cellOf(word) == &anchor)
                in.push_back(&word);
        return in;
    }

    static std::optional<QString> nearest(const std::vector<const PdfWord*>& words, QPointF point,
                                          const QRegularExpression& pattern) {
        const PdfWord* best = nullptr;
        for (const PdfWord* word : words)
            if (pattern.match(word->text).hasMatch() && std::abs(word->x - point.x()) < 4 &&
                std::abs(word->y - point.y()) < 1.5 &&
                (!best || distance(*word, point) < distance(*best, point)))
                best = word;
        return best ? std::optional<QString>(best->text) : std::nullopt;
    }

    // The holding printed after a suit symbol: the rest of the symbol's word, or the word that
    // follows it on its line; nothing for a void.
    static QString holdingAfter(const PdfWord& symbol, const std::vector<const PdfWord*>& words) {
        if (symbol.text.size() > 1)
            return symbol.text.mid(1);
        for (const PdfWord* word : words)
            if (symbolIndex(word->text) < 0 && word->x > symbol.x + 1 && word->x < symbol.x + 7 &&
                std::abs(word->y - symbol.y) < 2.5)
                return word->text;
        return {};
    }

    // A seat's four suit lines: a spade symbol with the other three symbols below it in order.
    struct SeatColumn {
        QPointF at;
        std::array<QString, 4> holdings;
    };

    static std::optional<SeatColumn> columnFrom(const PdfWord& spade,
                                                const std::vector<const PdfWord*>& words) {
        SeatColumn column{{spade.x, spade.y}, {}};
        column.holdings[0] = holdingAfter(spade, words);
        double y = spade.y;
        for (int suit = 1; suit < 4; ++suit) {
            const PdfWord* next = nullptr;
            for (const PdfWord* word : words)
                if (symbolIndex(word->text) == suit && std::abs(word->x - spade.x) < 1.5 &&
                    word->y > y + 1 && word->y < y + 9 && (!next || word->y < next->y))
                    next = word;
            if (!next)
                return std::nullopt;
            column.holdings[static_cast<std::size_t>(suit)] = holdingAfter(*next, words);
            y = next->y;
        }
        return column;
    }

    ReadBoard readCell(const PdfWord& anchor) {
        const auto words = cellWords(anchor);
        const QPointF at(anchor.x, anchor.y);
        ReadBoard board;
        static const QRegularExpression digits(R"(^\d+$)");
        static const QRegularExpression seat(R"(^[NESW]$)");
        static const QRegularExpression vul(R"(^(Nil|N/S|E/W|All)$)");
        board.number = nearest(words, at + style_.number, digits).value_or("0").toInt();
        board.dealer = nearest(words, at + style_.dealer, seat).value_or("?");
        board.vul = nearest(words, at + style_.vul, vul).value_or("?");

        std::vector<SeatColumn> columns;
        for (const PdfWord* word : words)
            if (symbolIndex(word->text) == 0)
                if (auto column = columnFrom(*word, words))
                    columns.push_back(*column);
        EXPECT_EQ(columns.size(), 4u) << style_.name << ": board " << board.number;
        if (columns.size() != 4)
            return board;
        auto byY = columns;
        std::sort(byY.begin(), byY.end(), [](auto& a, auto& b) { return a.at.y() < b.at.y(); });
        const SeatColumn& north = byY[0];
        const SeatColumn& south = byY[3];
        const bool firstLeft = byY[1].at.x() < byY[2].at.x();
        const SeatColumn& west = firstLeft ? byY[1] : byY[2];
        const SeatColumn& east = firstLeft ? byY[2] : byY[1];
        // A compass: West and East between North and South, North and South between them.
        EXPECT_LT(north.at.y(), std::min(west.at.y(), east.at.y())) << style_.name;
        EXPECT_GT(south.at.y(), std::max(west.at.y(), east.at.y())) << style_.name;
        EXPECT_LT(west.at.x(), std::min(north.at.x(), south.at.x())) << style_.name;
        EXPECT_GT(east.at.x(), std::max(north.at.x(), south.at.x())) << style_.name;
        board.holdings = {north.holdings, east.holdings, south.holdings, west.holdings};
        return board;
    }

    const PrintedStyle& style_;
    std::vector<PdfWord> words_;
};

void PrintTo(const PrintedStyle& style, std::ostream* out) {
    *out << style.name;
}

std::array<std::array<QString, 4>, 4> storedHoldings(const Hand& hand) {
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {{{q(hand.ns), q(hand.nh), q(hand.nd), q(hand.nc)},
             {q(hand.es), q(hand.eh), q(hand.ed), q(hand.ec)},
             {q(hand.ss), q(hand.sh), q(hand.sd), q(hand.sc)},
             {q(hand.ws), q(hand.wh), q(hand.wd), q(hand.wc)}}};
}

class PrintedPlacementTest : public ::testing::TestWithParam<PrintedStyle> {
  protected:
    void SetUp() override {
        const auto imported =
            runner.run({"import", std::string(TARVO_TEST_DATA) + "/placement.pbn"});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        auto store = Store::open(runner.folder.path());
        ASSERT_TRUE(store);
        for (std::int32_t number = 25; number <= 32; ++number) {
            auto hand = store.value()->hands().fetch(1, number);
            ASSERT_TRUE(hand) << "board " << number << " was not imported";
            stored[number] = hand.value();
        }
    }

    testing::CommandRunner runner;
    std::map<std::int32_t, Hand> stored;
};

TEST_P(PrintedPlacementTest, EveryBoardReadsBackAsStored) {
    const PrintedStyle& style = GetParam();
    const std::string pdf = (runner.folder / "out.pdf").string();
    std::vector<std::string> command = style.command;
    command.insert(command.end(), {"--pdf", pdf});
    const auto outcome = runner.run(command);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;

    PageReader reader(style, pdfWords(pdf));
    const auto boards = reader.boards();
    ASSERT_EQ(boards.size(), stored.size()) << style.name;
    std::set<int> seen;
    for (const ReadBoard& board : boards) {
        SCOPED_TRACE(std::string(style.name) + ", board " + std::to_string(board.number));
        ASSERT_TRUE(stored.count(board.number)) << "no such board is stored";
        EXPECT_TRUE(seen.insert(board.number).second) << "printed twice";
        const Hand& hand = stored.at(board.number);
        EXPECT_EQ(board.dealer.toStdString(), hand.dealer);
        EXPECT_EQ(board.vul.toStdString(), hand.vul);
        const auto expected = storedHoldings(hand);
        for (std::size_t seat = 0; seat < 4; ++seat)
            for (std::size_t suit = 0; suit < 4; ++suit)
                EXPECT_EQ(board.holdings[seat][suit], expected[seat][suit])
                    << "seat " << "NESW"[seat] << ", suit " << suit;
    }
}

// Each suit symbol and the ranks after it stand on one baseline, also where a long holding
// prints smaller.
TEST_P(PrintedPlacementTest, SuitSymbolsStandOnTheBaselineOfTheirRanks) {
    const PrintedStyle& style = GetParam();
    const std::string pdf = (runner.folder / "out.pdf").string();
    std::vector<std::string> command = style.command;
    command.insert(command.end(), {"--pdf", pdf});
    ASSERT_EQ(runner.run(command).exitCode, 0);

    const std::vector<PdfTextRun> runs = pdfTextRuns(pdf);
    int pairs = 0;
    for (const PdfTextRun& symbol : runs) {
        if (symbol.text.size() != 1 || symbolIndex(symbol.text) < 0)
            continue;
        // The ranks: the nearest run of the text face just right of the symbol.
        const PdfTextRun* ranks = nullptr;
        for (const PdfTextRun& run : runs) {
            const double gap = run.x - (symbol.x + symbol.width);
            if (run.page == symbol.page && symbolIndex(run.text) < 0 && gap > -0.5 && gap < 5 &&
                std::abs(run.top - symbol.top) < 2.5 && (!ranks || run.x < ranks->x))
                ranks = &run;
        }
        if (!ranks)
            continue;  // a void
        ++pairs;
        // Read to a ninth of a millimetre: two baselines read may differ by two of those.
        EXPECT_NEAR(symbol.baseline, ranks->baseline, 0.25)
            << style.name << ", page " << symbol.page << ": " << symbol.text.toStdString()
            << " before " << ranks->text.toStdString() << " at " << symbol.x << ", "
            << symbol.top;
    }
    EXPECT_GE(pairs, 8 * 4 * 2) << style.name << ": too few suit lines read";
}

// The dealer's caption prints whole inside the frame of its board.
TEST_P(PrintedPlacementTest, TheDealerCaptionLiesInsideItsBoardsFrame) {
    const PrintedStyle& style = GetParam();
    if (!style.handRecordStyle)
        GTEST_SKIP() << "not a hand-record style";
    const reports::HandRecordStyle* layout = reports::HandRecordStyles::find(style.handRecordStyle);
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->cellBand.elements.empty());
    const reports::ReportElement& frame = layout->cellBand.elements.front();
    ASSERT_EQ(frame.kind, reports::ReportElement::Kind::Box);
    const std::string pdf = (runner.folder / "out.pdf").string();
    std::vector<std::string> command = style.command;
    command.insert(command.end(), {"--pdf", pdf});
    ASSERT_EQ(runner.run(command).exitCode, 0);

    const std::vector<PdfTextRun> runs = pdfTextRuns(pdf);
    int captions = 0;
    for (const PdfTextRun& caption : runs) {
        if (!caption.text.startsWith("Dealer:"))
            continue;
        // The board's cell: the one whose anchor word places it around the caption.
        std::optional<QPointF> cell;
        for (const PdfTextRun& run : runs) {
            const QPointF origin = QPointF(run.x, run.top) - style.anchorInCell;
            if (run.page == caption.page && run.text == style.anchor &&
                QRectF(origin - QPointF(0.5, 0.5), layout->cell)
                    .contains(QPointF(caption.x, caption.top)))
                cell = origin;
        }
        ASSERT_TRUE(cell) << style.name << ": a caption outside every board";
        const QRectF inside = frame.rect.translated(*cell);
        ++captions;
        EXPECT_LE(caption.x + caption.width, inside.right())
            << style.name << ": cut at the frame's right edge, at " << caption.x << ", "
            << caption.top;
        EXPECT_GE(caption.top, inside.top() + 0.3) << style.name << ": on the frame's top edge";
    }
    EXPECT_EQ(captions, 8) << style.name;
}

// Offsets measured from each style's cell: anchor word, board number, dealer and vulnerability.
INSTANTIATE_TEST_SUITE_P(
    AllStyles, PrintedPlacementTest,
    ::testing::Values(
        PrintedStyle{"HandRecordsA", {"print", "handrecords", "1", "--style", "A"}, "Hand:",
                     {2, 2}, {3.8, 3}, {38.9, 2}, {0, 45}, "A"},
        PrintedStyle{"HandRecordsB", {"print", "handrecords", "1", "--style", "B"}, "Hand:",
                     {2, 2}, {6.3, 4}, {50.9, 2}, {0, 45}, "B"},
        PrintedStyle{"HandRecordsC", {"print", "handrecords", "1", "--style", "C"}, "Hand:",
                     {2, 3}, {6.3, 5}, {49.2, 5}, {-1, 57}, "C"},
        PrintedStyle{"HandRecordsD", {"print", "handrecords", "1", "--style", "D"}, "Hand:",
                     {2, 2}, {7.3, 6}, {80.9, 6}, {0, 45}, "D"},
        PrintedStyle{"HandRecordsE", {"print", "handrecords", "1", "--style", "E"}, "Board",
                     {2, 2}, {0, 4}, {13, 57}, {13, 62}, "E"},
        PrintedStyle{"TravellersA", {"print", "travellers", "1"}, "Bd:", {108, 1}, {19.5, 0},
                     {17.7, 4}, {14, 8}},
        PrintedStyle{"TravellersB", {"print", "travellers", "1", "--style", "B"}, "Bd:",
                     {108, 1}, {19.5, 0}, {17.7, 4}, {14, 8}},
        PrintedStyle{"Labels", {"print", "labels", "1"}, "Bd", {3, 2}, {6, 0}, {0, 5}, {0, 11}}),
    [](const ::testing::TestParamInfo<PrintedStyle>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvo
