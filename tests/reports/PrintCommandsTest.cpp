#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "tests/app/CommandTestSupport.h"
#include "tests/reports/ReportsTestSupport.h"

namespace tarvo {
namespace {

using testing::pdfLayoutText;
using testing::pdfPageCount;
using testing::PdfWord;
using testing::pdfWords;

class PrintCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run({"config", "set", "CON:REPHEADER", "Harbourside Bridge Club"}).exitCode, 0);
        ASSERT_EQ(run({"config", "set", "CON:REPFOOT1", "Directors Desk"}).exitCode, 0);
        ASSERT_EQ(run({"config", "set", "CON:TRAVELHEAD1", "Harbourside"}).exitCode, 0);
        ASSERT_EQ(run({"config", "set", "CON:NSNUMBER", "Y"}).exitCode, 0);
        ASSERT_EQ(run({"event", "add", "Monday Pairs", "--category", "1", "--boards", "24",
                       "--date", "07/12/2026", "--sponsor", "Quay Cafe"})
                      .exitCode,
                  0);
    }

    testing::CommandOutcome run(std::vector<std::string> words) { return runner.run(words); }
    std::string pdf(const std::string& name) { return (runner.folder / name).string(); }

    Hand board(std::int32_t number) {
        auto store = Store::open(runner.folder.path());
        return store.value()->hands().fetch(1, number).value();
    }

    // The word on `page` at (x, y) mm, within 2.5 mm; or the rest of a word that starts with
    // a suit symbol just left of there (a symbol on its holding's line may join it).
    static std::optional<QString> wordAt(const std::vector<PdfWord>& words, int page, double x,
                                         double y) {
        static const QString symbols = QStringLiteral("\u2660\u2665\u2666\u2663");
        for (const auto& word : words) {
            if (word.page != page || std::abs(word.y - y) >= 2.5)
                continue;
            if (std::abs(word.x - x) < 2.5)
                return word.text;
            if (word.text.size() > 1 && symbols.contains(word.text.front()) && word.x < x &&
                x - word.x < 5)
                return word.text.mid(1);
        }
        return std::nullopt;
    }

    // A holding printed at (x, y); a void prints no word there.
    static void expectHolding(const std::vector<PdfWord>& words, int page, double x, double y,
                              const std::string& holding) {
        const auto word = wordAt(words, page, x, y);
        if (holding.empty())
            EXPECT_FALSE(word) << "a void printed " << word->toStdString();
        else
            EXPECT_EQ(word, QString::fromStdString(holding));
    }

    testing::CommandRunner runner;
};

TEST_F(PrintCommandsTest, HandRecordsPutEachHandAtItsPlace) {
    const auto outcome = run({"print", "handrecords", "1", "--pdf", pdf("a.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("a.pdf: 2 pages"), std::string::npos) << outcome.out;
    EXPECT_EQ(pdfPageCount(pdf("a.pdf")), 2);
    const auto words = pdfWords(pdf("a.pdf"));
    // Board 1 in the first cell (10, 30), board 6 second across and second down; board 17 first
    // on page 2. Holdings at x 15 (North and South), 5 (West), 28 (East).
    const Hand one = board(1);
    expectHolding(words, 1, 25, 32, one.ns);
    expectHolding(words, 1, 25, 30 + 41, one.sh);
    const Hand six = board(6);
    expectHolding(words, 1, 10 + 46 + 5, 30 + 55 + 20 + 12, six.wc);
    expectHolding(words, 1, 10 + 46 + 28, 30 + 55 + 20, six.es);
    const Hand seventeen = board(17);
    expectHolding(words, 2, 25, 32, seventeen.ns);
    const std::string text = pdfLayoutText(pdf("a.pdf"));
    EXPECT_NE(text.find("Harbourside Bridge Club"), std::string::npos);
    EXPECT_NE(text.find("07/12/2026"), std::string::npos);
    EXPECT_NE(text.find("Quay Cafe"), std::string::npos);
    EXPECT_NE(text.find("Directors Desk"), std::string::npos);
}

TEST_F(PrintCommandsTest, HandRecordStylesAndRanges) {
    ASSERT_EQ(run({"print", "handrecords", "1", "--style", "D", "--pdf", pdf("d.pdf")}).exitCode,
              0);
    EXPECT_EQ(pdfPageCount(pdf("d.pdf")), 3);
    ASSERT_EQ(run({"config", "set", "CON:HANDRECORD", "C"}).exitCode, 0);
    ASSERT_EQ(run({"print", "handrecords", "1", "--pdf", pdf("c.pdf")}).exitCode, 0);
    EXPECT_EQ(pdfPageCount(pdf("c.pdf")), 3);
    // To below From is raised to From: one board, the fifth, at the top left.
    const auto one = run({"print", "handrecords", "1", "--style", "B", "--from", "5", "--to", "3",
                          "--pdf", pdf("one.pdf")});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto words = pdfWords(pdf("one.pdf"));
    expectHolding(words, 1, 10 + 19, 30 + 2, board(5).ns);
    int cells = 0;
    for (const auto& word : words)
        cells += word.text == "Hand:";
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(run({"print", "handrecords", "1", "--style", "F", "--pdf", pdf("e.pdf")}).exitCode,
              2);
    EXPECT_EQ(run({"print", "handrecords", "1", "--pdf", pdf("e.pdf"), "--copies", "2"}).exitCode,
              2);
    EXPECT_EQ(run({"print", "handrecords", "1"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf("e.pdf"))));
}

TEST_F(PrintCommandsTest, StyleEAnalysesFirstAndPrintsTheGridParAndPoints) {
    const auto outcome = run({"print", "handrecords", "1", "--style", "E", "--pdf", pdf("e.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(pdfPageCount(pdf("e.pdf")), 4);  // six boards a page
    auto store = Store::open(runner.folder.path());
    const auto results = DoubleDummyAnalyser::storedResults(*store.value(), 1);
    ASSERT_EQ(results.size(), 24u);

    const auto words = pdfWords(pdf("e.pdf"));
    int pars = 0;
    for (const auto& word : words)
        pars += word.text == "Par";
    EXPECT_EQ(pars, 24);
    // Board 1, first cell at (10, 30): North's makeable level in no-trumps under "NT" and the
    // par score right-aligned under the grid.
    const int northNT = results.at(1).table.tricks(Seat::North, Strain::NoTrump) - 6;
    EXPECT_EQ(wordAt(words, 1, 10 + 63 + 5 + 2.4, 30 + 3 + 0.8 + 5 - 0.5),
              northNT > 0 ? QString::number(northNT) : QStringLiteral("-"));
    const std::string text = pdfLayoutText(pdf("e.pdf"));
    EXPECT_NE(text.find(results.at(1).par.readableContracts()), std::string::npos);
    EXPECT_NE(text.find(std::to_string(results.at(24).par.score)), std::string::npos);
}

TEST_F(PrintCommandsTest, StyleEFromTheSettingsAnalysesOnlyTheBoardsPrinted) {
    ASSERT_EQ(run({"config", "set", "CON:HANDRECORD", "E"}).exitCode, 0);
    auto outcome = run({"print", "handrecords", "1", "--from", "3", "--to", "4", "--pdf",
                        pdf("e.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    {
        auto store = Store::open(runner.folder.path());
        const auto results = DoubleDummyAnalyser::storedResults(*store.value(), 1);
        EXPECT_EQ(results.size(), 2u);
        EXPECT_EQ(results.count(3) + results.count(4), 2u);
    }
    const std::string text = pdfLayoutText(pdf("e.pdf"));
    EXPECT_NE(text.find("Par"), std::string::npos);

    // Boards 4 and 5: only board 5 is new.
    outcome = run({"print", "handrecords", "1", "--from", "4", "--to", "5", "--pdf", pdf("f.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    auto store = Store::open(runner.folder.path());
    EXPECT_EQ(DoubleDummyAnalyser::storedResults(*store.value(), 1).size(), 3u);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store.value(), 1), 21);
}

TEST_F(PrintCommandsTest, TravellersCarryTheSectionAndFigures) {
    const auto outcome = run({"print", "travellers", "1", "--section", "B", "--pdf", pdf("t.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(pdfPageCount(pdf("t.pdf")), 12);
    const std::string text = pdfLayoutText(pdf("t.pdf"));
    EXPECT_NE(text.find("B Section"), std::string::npos);
    EXPECT_NE(text.find("380 342 306 272 240"), std::string::npos);
    const auto words = pdfWords(pdf("t.pdf"));
    // Board 2's East spades on the right traveller of page 1 (x 133 + 102, y 15).
    expectHolding(words, 1, 133 + 102, 15, board(2).es);
    ASSERT_EQ(run({"print", "travellers", "1", "--style", "B", "--pdf", pdf("b.pdf")}).exitCode, 0);
    EXPECT_EQ(pdfLayoutText(pdf("b.pdf")).find("380 342"), std::string::npos);
    EXPECT_EQ(pdfLayoutText(pdf("b.pdf")).find("Section"), std::string::npos);
}

TEST_F(PrintCommandsTest, StatisticsReportOfTheEvent) {
    const auto outcome = run({"print", "stats", "1", "--pdf", pdf("s.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(pdfPageCount(pdf("s.pdf")), 1);
    const std::string text = pdfLayoutText(pdf("s.pdf"));
    EXPECT_NE(text.find("Statistical analysis of:"), std::string::npos);
    EXPECT_NE(text.find("Number of Hands:"), std::string::npos);
    EXPECT_NE(text.find("96"), std::string::npos);
    EXPECT_NE(text.find("21.55%"), std::string::npos);
}

TEST_F(PrintCommandsTest, LabelsOnTheStockInForceAndItsRefusals) {
    const auto outcome = run({"print", "labels", "1", "--pdf", pdf("l.pdf")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(pdfPageCount(pdf("l.pdf")), 3);
    const auto words = pdfWords(pdf("l.pdf"));
    // Board 4: second label of the second row, at (116, 79); North's spade symbol at x 21 runs
    // into its holding at x 25.
    EXPECT_EQ(wordAt(words, 1, 116 + 21, 79 + 2),
              QString::fromUtf8("\u2660") + QString::fromStdString(board(4).ns));

    std::ofstream(pdf("keep.pdf")) << "kept";
    ASSERT_EQ(run({"config", "set", "CON:LABELWIDTH", "300"}).exitCode, 0);
    const auto refused = run({"print", "labels", "1", "--pdf", pdf("keep.pdf")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("no label fits"), std::string::npos) << refused.err;
    ASSERT_EQ(run({"config", "set", "CON:LABELWIDTH", "0"}).exitCode, 0);
    EXPECT_EQ(run({"print", "labels", "1", "--pdf", pdf("keep.pdf")}).exitCode, 1);
    std::ifstream kept(pdf("keep.pdf"));
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");
}

TEST_F(PrintCommandsTest, NoRecordsLeavesAnExistingFileAlone) {
    ASSERT_EQ(run({"event", "add", "Empty", "--category", "1", "--boards", "0"}).exitCode, 0);
    std::ofstream(pdf("keep.pdf")) << "kept";
    for (const char* report : {"handrecords", "travellers", "labels"}) {
        const auto outcome = run({"print", report, "2", "--pdf", pdf("keep.pdf")});
        EXPECT_EQ(outcome.exitCode, 1) << report;
        EXPECT_NE(outcome.err.find("There are no records available to process."),
                  std::string::npos);
    }
    std::ifstream kept(pdf("keep.pdf"));
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");
    // The statistics of no deals print as zeros.
    const auto stats = run({"print", "stats", "2", "--pdf", pdf("zero.pdf")});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    const std::string text = pdfLayoutText(pdf("zero.pdf"));
    EXPECT_NE(text.find("0.00%"), std::string::npos);
    EXPECT_NE(text.find("0.000"), std::string::npos);
}

// The seal posted before play is printed on every hand-record page of the sealed set; after the
// reveal, the key under it. A set never sealed prints neither.
TEST_F(PrintCommandsTest, HandRecordsOfASealedSetCarryTheSealAndThenTheKey) {
    const auto fieldOf = [](const std::string& sealText, const std::string& name) {
        const auto at = sealText.find(name + ": ");
        return at == std::string::npos ? std::string()
                                       : sealText.substr(at + name.size() + 2, 64);
    };
    ASSERT_EQ(run({"print", "handrecords", "1", "--pdf", pdf("plain.pdf")}).exitCode, 0);
    EXPECT_EQ(pdfLayoutText(pdf("plain.pdf")).find("SHA-256"), std::string::npos);

    const auto sealed = run({"seal", "1", "--folder", runner.folder.path().string()});
    ASSERT_EQ(sealed.exitCode, 0) << sealed.err;
    std::ifstream sealFile(runner.folder.path() / "Monday Pairs.seal.txt");
    const std::string sealText((std::istreambuf_iterator<char>(sealFile)), {});
    const std::string commitment = fieldOf(sealText, "Commitment");
    ASSERT_EQ(commitment.size(), 64u) << sealText;
    ASSERT_EQ(run({"print", "handrecords", "1", "--pdf", pdf("sealed.pdf")}).exitCode, 0);
    std::string text = pdfLayoutText(pdf("sealed.pdf"));
    ASSERT_EQ(pdfPageCount(pdf("sealed.pdf")), 2);
    std::size_t pages = 0;
    for (auto at = text.find(commitment); at != std::string::npos; at = text.find(commitment, at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u) << "the commitment on both pages:\n" << text;
    EXPECT_EQ(text.find("Key revealed"), std::string::npos);

    const auto revealed = run({"reveal", "1", "--folder", runner.folder.path().string()});
    ASSERT_EQ(revealed.exitCode, 0) << revealed.err;
    const std::string key = fieldOf(revealed.out, "Key");
    ASSERT_EQ(key.size(), 64u) << revealed.out;
    ASSERT_EQ(run({"print", "handrecords", "1", "--pdf", pdf("revealed.pdf")}).exitCode, 0);
    text = pdfLayoutText(pdf("revealed.pdf"));
    EXPECT_NE(text.find(commitment), std::string::npos);
    EXPECT_NE(text.find(key), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvo
