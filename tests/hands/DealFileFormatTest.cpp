#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hands/BriFormat.h"
#include "hands/PbnFormat.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

std::string fileBytes(const std::string& relative) {
    std::ifstream in(std::string(TARVO_TEST_DATA) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RejectedCase {
    std::string file;
    std::string message;
};

std::vector<RejectedCase> rejectedCases(const std::string& folder) {
    std::istringstream lines(fileBytes(folder + "/rejected.txt"));
    std::vector<RejectedCase> cases;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto bar = line.find('|');
        cases.push_back({line.substr(0, bar), line.substr(bar + 1)});
    }
    EXPECT_FALSE(cases.empty());
    return cases;
}

std::string seatCards(const Deal& deal, Seat seat) {
    std::string text;
    for (Card card : deal.cards(seat))
        card.appendText(text);
    return text;
}

TEST(BriFormat, RecordLayout) {
    const std::string bytes = BriFormat::write({testing::suitPerSeatDeal()});
    ASSERT_EQ(bytes.size(), 128u);
    // North holds the clubs: file numbers 40 (ace) to 52 (two), ascending.
    EXPECT_EQ(bytes.substr(0, 26), "40414243444546474849505152");
    // East the spades: 01 (ace) to 13; South the diamonds: 27 to 39.
    EXPECT_EQ(bytes.substr(26, 26), "01020304050607080910111213");
    EXPECT_EQ(bytes.substr(52, 26), "27282930313233343536373839");
    EXPECT_EQ(bytes.substr(78, 32), std::string(32, ' '));
    EXPECT_EQ(bytes.substr(110), std::string(18, '\0'));
}

TEST(BriFormat, ReadsAnyOrderWithinAHandAndGivesWestTheRest) {
    auto deals = BriFormat::parse(fileBytes("bri/ANYORDER.BRI"));
    ASSERT_TRUE(deals.ok()) << deals.error().text;
    ASSERT_EQ(deals.value().size(), 1u);
    const Deal& deal = deals.value()[0];
    EXPECT_EQ(seatCards(deal, Seat::North), "40414243444546474849505152");  // the spades
    EXPECT_EQ(seatCards(deal, Seat::East), "27282930313233343536373839");
    EXPECT_EQ(seatCards(deal, Seat::South), "14151617181920212223242526");
    EXPECT_EQ(seatCards(deal, Seat::West), "01020304050607080910111213");
}

TEST(BriFormat, WriteThenReadGivesTheSameDeals) {
    auto deals = BriFormat::parse(fileBytes("bri/FOUR.BRI"));
    ASSERT_TRUE(deals.ok()) << deals.error().text;
    ASSERT_EQ(deals.value().size(), 4u);
    const std::string written = BriFormat::write(deals.value());
    EXPECT_EQ(written, fileBytes("bri/FOUR.BRI"));  // that file is in export form
}

TEST(BriFormat, RejectsBrokenFilesNamingBoardAndProblem) {
    for (const auto& c : rejectedCases("bri")) {
        if (c.file == "EMPTY.BRI")
            continue;  // the importer's own check
        auto deals = BriFormat::parse(fileBytes("bri/" + c.file));
        ASSERT_FALSE(deals.ok()) << c.file;
        EXPECT_EQ(deals.error().text, c.message) << c.file;
    }
}

TEST(PbnFormat, DealTextAndTags) {
    const Deal deal = testing::suitPerSeatDeal();
    EXPECT_EQ(PbnFormat::dealText(deal),
              "N:...AKQJT98765432 AKQJT98765432... ..AKQJT98765432. .AKQJT98765432..");
    EXPECT_EQ(PbnFormat::vulnerableText(1), "None");
    EXPECT_EQ(PbnFormat::vulnerableText(2), "NS");
    EXPECT_EQ(PbnFormat::vulnerableText(3), "EW");
    EXPECT_EQ(PbnFormat::vulnerableText(4), "All");
    EXPECT_EQ(PbnFormat::dateText(0), "????.??.??");
    EXPECT_EQ(PbnFormat::dateText(4), "1801.01.01");

    const std::string text = PbnFormat::write("Club \"Night\"", 4, {{16, deal}});
    // The export form: header, then the fifteen mandatory tags in their order, "?" for the
    // unknown site, "" for what a dealing program has no part in; the deal from the dealer.
    EXPECT_EQ(text,
              "% PBN 2.1\r\n% EXPORT\r\n%Content-type: text/x-pbn; charset=ISO-8859-1\r\n"
              "%Creator: tarvo\r\n\r\n"
              "[Event \"Club \\\"Night\\\"\"]\r\n[Site \"?\"]\r\n[Date \"1801.01.01\"]\r\n"
              "[Board \"16\"]\r\n[West \"\"]\r\n[North \"\"]\r\n[East \"\"]\r\n[South \"\"]\r\n"
              "[Dealer \"W\"]\r\n[Vulnerable \"EW\"]\r\n"
              "[Deal \"W:.AKQJT98765432.. ...AKQJT98765432 AKQJT98765432... ..AKQJT98765432.\"]\r\n"
              "[Scoring \"\"]\r\n[Declarer \"\"]\r\n[Contract \"\"]\r\n[Result \"\"]\r\n");
}

TEST(PbnFormat, ReadsAnyStartingSeatTagOrderAndComments) {
    auto deals = PbnFormat::parse(fileBytes("pbn/MIXED.pbn"));
    ASSERT_TRUE(deals.ok()) << deals.error().text;
    ASSERT_EQ(deals.value().size(), 3u);
    const Deal& first = deals.value()[0];
    EXPECT_EQ(PbnFormat::dealText(first),
              "N:AQJ5.432.432.T98 K76.AKQJ.T98.765 432.T98.765.AKQJ T98.765.AKQJ.432");
    const Deal& third = deals.value()[2];
    EXPECT_EQ(seatCards(third, Seat::West), seatCards(testing::suitPerSeatDeal(), Seat::West));
    EXPECT_EQ(PbnFormat::dealText(deals.value()[1]),
              "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432");

    auto crlf = PbnFormat::parse(fileBytes("pbn/CRLF.pbn"));
    ASSERT_TRUE(crlf.ok()) << crlf.error().text;
    EXPECT_EQ(crlf.value().size(), 1u);
}

TEST(PbnFormat, WriteThenReadGivesTheSameDeals) {
    testing::RepeatableRandom random(11);
    std::vector<PbnBoard> boards;
    for (int board = 1; board <= 8; ++board) {
        DealBuilder builder;
        std::vector<int> deck(52);
        for (int i = 0; i < 52; ++i)
            deck[static_cast<std::size_t>(i)] = i + 1;
        for (int i = 51; i > 0; --i)
            std::swap(deck[static_cast<std::size_t>(i)],
                      deck[random.uniform(0, static_cast<std::uint32_t>(i))]);
        for (int i = 0; i < 52; ++i)
            builder.place(kRecordSeatOrder[static_cast<std::size_t>(i / 13)],
                          *Card::fromNumber(deck[static_cast<std::size_t>(i)]));
        boards.push_back({board, builder.build().value()});
    }
    auto read = PbnFormat::parse(PbnFormat::write("Round trip", 0, boards));
    ASSERT_TRUE(read.ok()) << read.error().text;
    ASSERT_EQ(read.value().size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i)
        for (Seat seat : kRecordSeatOrder)
            EXPECT_EQ(seatCards(read.value()[i], seat), seatCards(boards[i].deal, seat));
}

TEST(PbnFormat, RejectsBrokenFilesNamingLineBoardAndProblem) {
    for (const auto& c : rejectedCases("pbn")) {
        auto deals = PbnFormat::parse(fileBytes("pbn/" + c.file));
        if (c.message == "The file holds no deals.") {  // the importer's own check
            ASSERT_TRUE(deals.ok()) << c.file;
            EXPECT_TRUE(deals.value().empty()) << c.file;
            continue;
        }
        ASSERT_FALSE(deals.ok()) << c.file;
        EXPECT_EQ(deals.error().text, c.message) << c.file;
    }
}

}  // namespace
}  // namespace tarvo
