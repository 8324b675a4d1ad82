#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "data/DayNumber.h"
#include "hands/TransferFile.h"
#include "reports/HandRecordPage.h"
#include "tests/app/CommandTestSupport.h"
#include "tests/reports/ReportsTestSupport.h"

namespace tarvo {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t found = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

// The text of the board's section, from its start to the next one.
std::string section(const std::string& page, int board) {
    const auto start = page.find("<section class=\"bd\" id=\"b" + std::to_string(board) + "\">");
    if (start == std::string::npos)
        return {};
    return page.substr(start, page.find("</section>", start) - start);
}

TEST(HandRecordPage, HeaderFooterAndTheClubsTextEscaped) {
    reports::ReportInputs inputs = testing::craftedEvent(4);
    inputs.config.repHeader = "Harbourside & Quay <Bridge> Club";
    inputs.config.repFoot2 = "Tel \"0151\"";
    inputs.config.repFoot4 = "Åland welcome";
    inputs.category = "Club nights";
    inputs.event.name = "Monday Pairs";
    const std::string page = reports::HandRecordPage::write(inputs, 1, 4);

    EXPECT_EQ(
        page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    EXPECT_NE(page.find("<title>Hand records: Monday Pairs</title>"), std::string::npos);
    const std::string header = page.substr(0, page.find("</header>"));
    EXPECT_NE(header.find("<p>Harbourside &amp; Quay &lt;Bridge&gt; Club</p>"), std::string::npos);
    EXPECT_NE(header.find("<h1>Monday Pairs</h1>"), std::string::npos);
    EXPECT_NE(header.find("<p>" + DayNumber::format(82000) + " \u00b7 Club nights</p>"),
              std::string::npos);
    EXPECT_NE(header.find("<p>Heat 3</p>"), std::string::npos);
    EXPECT_NE(header.find("<p>Footer one \u00b7 Tel &quot;0151&quot; \u00b7 Åland welcome</p>"),
              std::string::npos);
    const std::string footer = page.substr(page.find("<footer>"));
    EXPECT_NE(footer.find("<p>The Quay Cafe</p>"), std::string::npos);
    EXPECT_NE(footer.find("<p>Credit line</p>"), std::string::npos);
    // Without a date the category stands alone.
    inputs.event.date = 0;
    EXPECT_NE(reports::HandRecordPage::write(inputs, 1, 4).find("<p>Club nights</p>"),
              std::string::npos);
    // Nothing from outside the file.
    for (const char* outside : {"<script", "<link", " src=", " href=", "url(", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(HandRecordPage, EachBoardItsNumberDealerVulnerabilityHandsAndPoints) {
    reports::ReportInputs inputs = testing::craftedEvent(8);
    inputs.hands[4].vul = "E/W";
    inputs.hands[4].ws = "";  // a void
    inputs.hands[4].ns = "AKQ5432";
    const std::string page = reports::HandRecordPage::write(inputs, 3, 6);
    EXPECT_EQ(count(page, "<section "), 4u);
    EXPECT_EQ(section(page, 2), "");
    EXPECT_EQ(section(page, 7), "");

    const std::string five = section(page, 5);
    EXPECT_NE(five.find("<h2>Board 5</h2>"), std::string::npos);
    EXPECT_NE(five.find("Dealer <b>East</b><br>Vul <b>E/W</b>"), std::string::npos);
    EXPECT_NE(section(page, 4).find("Dealer <b>North</b><br>Vul <b>None</b>"), std::string::npos);
    // Hands clockwise from North, each with its points and four suit lines.
    const auto north = five.find("<div class=\"N\"><h3>North 37 HCP</h3>");
    const auto east = five.find("<div class=\"E\"><h3>East 3 HCP</h3>");
    const auto south = five.find("<div class=\"S\"><h3>South 0 HCP</h3>");
    const auto west = five.find("<div class=\"W\"><h3>West 0 HCP</h3>");
    ASSERT_NE(north, std::string::npos);
    ASSERT_NE(west, std::string::npos);
    EXPECT_TRUE(north < east && east < south && south < west);
    EXPECT_NE(five.find("<li><span role=\"img\" aria-label=\"spades\">\u2660</span>AKQ5432</li>"),
              std::string::npos);
    EXPECT_NE(five.find("<li><span role=\"img\" aria-label=\"hearts\" class=\"r\">\u2665</span>"
                        "AKQ</li>"),
              std::string::npos);
    EXPECT_NE(five.find("<li><span role=\"img\" aria-label=\"spades\">\u2660</span>"
                        "<i class=\"x\">void</i>\u2014</li>"),
              std::string::npos);
    // Red for hearts and diamonds only, and never the only sign: every symbol has its name.
    EXPECT_EQ(count(five, "class=\"r\""), 8u);
    EXPECT_EQ(count(five, "role=\"img\""), count(five, "aria-label="));
    EXPECT_EQ(count(five, "<li>"), 16u);
}

TEST(HandRecordPage, TheTableAndParOnlyForAnalysedBoards) {
    reports::ReportInputs inputs = testing::craftedEvent(3);
    BoardResult result;
    result.board = 2;
    for (Seat declarer : kDeclarerOrder)
        for (Strain strain : kStrainOrder)
            result.table.set(declarer, strain, declarer == Seat::North ? 13 : 4);
    result.table.set(Seat::West, Strain::Clubs, 9);
    result.par.score = 1510;
    result.par.contracts = {ParContract{7, Strain::NoTrump, "N", 0, 0}};
    inputs.analysis.emplace(2, result);
    const std::string page = reports::HandRecordPage::write(inputs, 1, 3);

    EXPECT_EQ(section(page, 1).find("<table"), std::string::npos);
    EXPECT_EQ(section(page, 3).find("Par:"), std::string::npos);
    const std::string two = section(page, 2);
    EXPECT_NE(two.find("<table><caption>Tricks double dummy</caption>"), std::string::npos);
    EXPECT_EQ(count(two, "<th scope=\"col\">"), 6u);
    EXPECT_NE(two.find("<tr><th scope=\"row\">N</th><td>13</td><td>13</td><td>13</td><td>13</td>"
                       "<td>13</td></tr>"),
              std::string::npos);
    EXPECT_NE(two.find("<tr><th scope=\"row\">W</th><td>4</td><td>4</td><td>4</td><td>4</td>"
                       "<td>9</td></tr>"),
              std::string::npos);
    // Rows N, S, E, W as hand records list declarers.
    EXPECT_LT(two.find(">S</th>"), two.find(">E</th>"));
    EXPECT_NE(two.find("<p class=\"par\">Par: NS 1510, 7NT-N</p>"), std::string::npos);
}

class WebPageCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run({"config", "set", "CON:REPHEADER", "Harbourside Bridge Club"}).exitCode, 0);
        ASSERT_EQ(run({"event", "add", "Monday Pairs", "--category", "1", "--boards", "12",
                       "--date", "07/12/2026"})
                      .exitCode,
                  0);
    }
    testing::CommandOutcome run(std::vector<std::string> words) { return runner.run(words); }
    std::string file(const std::string& name) { return (runner.folder / name).string(); }
    std::string read(const std::string& name) { return readWholeFile(file(name)).value(); }

    testing::CommandRunner runner;
};

TEST_F(WebPageCommandTest, WritesTheBoardsOfTheRange) {
    const auto outcome =
        run({"print", "handrecords", "1", "--from", "3", "--to", "5", "--html", file("a.html")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, file("a.html") + ": 3 boards\n");
    const std::string page = read("a.html");
    EXPECT_EQ(count(page, "<section "), 3u);
    EXPECT_NE(section(page, 3).find("<h2>Board 3</h2>"), std::string::npos);
    EXPECT_NE(section(page, 5).find("<h2>Board 5</h2>"), std::string::npos);
    EXPECT_NE(page.find("<p>Harbourside Bridge Club</p>"), std::string::npos);
    EXPECT_NE(page.find("07/12/2026"), std::string::npos);
}

TEST_F(WebPageCommandTest, AWebPageAndAPdfTogetherOrNeitherRefused) {
    const auto both =
        run({"print", "handrecords", "1", "--html", file("b.html"), "--pdf", file("b.pdf")});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(count(read("b.html"), "<section "), 12u);
    EXPECT_EQ(testing::pdfPageCount(file("b.pdf")), 1);

    // Style E solves the boards for its PDF; the page beside it shows the tables.
    const auto solved = run({"print", "handrecords", "1", "--style", "E", "--from", "2", "--to",
                             "3", "--html", file("e.html"), "--pdf", file("e.pdf")});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_EQ(count(read("e.html"), "<table>"), 2u);
    EXPECT_EQ(count(read("b.html"), "<table>"), 0u);

    const auto neither = run({"print", "handrecords", "1"});
    EXPECT_NE(neither.exitCode, 0);
    EXPECT_NE(neither.err.find("--pdf FILE or --html FILE"), std::string::npos) << neither.err;
    const auto travellers = run({"print", "travellers", "1", "--html", file("t.html")});
    EXPECT_NE(travellers.exitCode, 0);
}

}  // namespace
}  // namespace tarvo
