#include <gtest/gtest.h>

#include "reports/HandRecordReport.h"
#include "reports/LabelReport.h"
#include "reports/PageComposer.h"
#include "reports/TravellerReport.h"
#include "tests/reports/ReportsTestSupport.h"

namespace tarvo::reports {
namespace {

using testing::craftedBoard;
using testing::craftedEvent;
using testing::textsEqual;

// The board-number elements of a page, in page order.
std::vector<const ReportElement*> boardNumbers(const ReportPage& page) {
    std::vector<const ReportElement*> found;
    for (const auto& element : page.elements)
        if (element.field == "HAN:NUMBER")
            found.push_back(&element);
    return found;
}

TEST(HandRecordLayout, EachStyleFitsItsBoardsAcrossAndDown) {
    struct Expected {
        const char* letter;
        int across, down;
        double cellWidth, cellHeight;
    };
    for (const auto& e :
         {Expected{"A", 4, 4, 46, 55}, Expected{"B", 3, 4, 60, 55}, Expected{"C", 3, 3, 60, 70},
          Expected{"D", 2, 4, 92, 55}, Expected{"E", 2, 3, 95, 73}}) {
        SCOPED_TRACE(e.letter);
        const HandRecordStyle* style = HandRecordStyles::find(e.letter);
        ASSERT_NE(style, nullptr);
        const PageLayout layout = HandRecordReport::layout(*style);
        EXPECT_EQ(layout.across(), e.across);
        EXPECT_EQ(layout.down(), e.down);
        // The last cell of a page stays above the footer band.
        const QPointF last = layout.cellOrigin(layout.perPage() - 1);
        EXPECT_DOUBLE_EQ(last.x(), 10 + (e.across - 1) * e.cellWidth);
        EXPECT_LE(last.y() + e.cellHeight, layout.footer.origin.y() + 1e-9);
    }
    EXPECT_EQ(HandRecordStyles::find(""), HandRecordStyles::find("A"));
    EXPECT_EQ(HandRecordStyles::find("F"), nullptr);
    EXPECT_EQ(HandRecordStyles::find("a"), nullptr);
}

TEST(HandRecordLayout, BoardsGoAcrossThenDownThenOntoANewPage) {
    const ReportInputs inputs = craftedEvent(17);
    const ReportDocument a = HandRecordReport::build(*HandRecordStyles::find("A"), inputs, 1, 16);
    ASSERT_EQ(a.pageCount(), 1);
    const auto numbers = boardNumbers(a.pages[0]);
    ASSERT_EQ(numbers.size(), 16u);
    // Board 2 beside board 1, board 5 under board 1.
    EXPECT_EQ(numbers[1]->text, "2");
    EXPECT_DOUBLE_EQ(numbers[1]->rect.left() - numbers[0]->rect.left(), 46);
    EXPECT_DOUBLE_EQ(numbers[4]->rect.left(), numbers[0]->rect.left());
    EXPECT_DOUBLE_EQ(numbers[4]->rect.top() - numbers[0]->rect.top(), 55);

    const ReportDocument d = HandRecordReport::build(*HandRecordStyles::find("D"), inputs, 1, 16);
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(boardNumbers(d.pages[1]).front()->text, "9");

    const ReportDocument whole =
        HandRecordReport::build(*HandRecordStyles::find("A"), inputs, 1, 17);
    ASSERT_EQ(whole.pageCount(), 2);
    EXPECT_EQ(boardNumbers(whole.pages[1]).size(), 1u);
}

TEST(HandRecordLayout, OneBoardSitsTopLeftUnderAFullHeaderAndFooter) {
    ReportInputs inputs = craftedEvent(24);
    inputs.event.name = "A name of more than thirty characters in all";
    const ReportDocument document =
        HandRecordReport::build(*HandRecordStyles::find("A"), inputs, 7, 7);
    ASSERT_EQ(document.pageCount(), 1);
    const ReportPage& page = document.pages[0];
    const auto numbers = boardNumbers(page);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, "7");
    EXPECT_DOUBLE_EQ(numbers[0]->rect.left(), 10 + 3);
    EXPECT_DOUBLE_EQ(numbers[0]->rect.top(), 30 + 5);
    EXPECT_EQ(textsEqual(page, "Harbourside Bridge Club").size(), 1u);
    EXPECT_EQ(textsEqual(page, "A name of more than thirty cha").size(), 1u);
    EXPECT_EQ(textsEqual(page, "Credit line").size(), 1u);
    const auto sponsor = textsEqual(page, "The Quay Cafe");
    ASSERT_EQ(sponsor.size(), 1u);
    EXPECT_DOUBLE_EQ(sponsor[0]->rect.top(), 250);
}

TEST(HandRecordLayout, LongSuitsPrintWholeAtEverySeatShrinkingToTheirRoom) {
    ReportInputs inputs = craftedEvent(1);
    Hand& hand = inputs.hands[0];
    hand.ns = "AKQJT98765432";
    hand.ss = "AKQJT98765432";
    for (const char* letter : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(letter);
        const ReportDocument document =
            HandRecordReport::build(*HandRecordStyles::find(letter), inputs, 1, 1);
        const auto whole = textsEqual(document.pages[0], "AKQJT98765432");
        ASSERT_EQ(whole.size(), 2u);
        for (const auto* holding : whole) {
            EXPECT_TRUE(holding->fitWidth);
            EXPECT_GT(holding->rect.width(), 15);
        }
    }
}

TEST(TravellerLayout, TwoToALandscapePageWithTheStylesFooter) {
    const ReportInputs inputs = craftedEvent(27);
    for (const auto& style : TravellerStyles::all()) {
        SCOPED_TRACE(style.letter);
        const ReportDocument document = TravellerReport::build(style, inputs, "B Section");
        EXPECT_TRUE(document.landscape);
        EXPECT_DOUBLE_EQ(document.pageSize.width(), 297);
        ASSERT_EQ(document.pageCount(), 14);
        const auto last = boardNumbers(document.pages.back());
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0]->text, "27");
        EXPECT_DOUBLE_EQ(last[0]->rect.left(), 121);
        const auto second = boardNumbers(document.pages[0]);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_DOUBLE_EQ(second[1]->rect.left(), 133 + 121);
        const std::size_t figures = textsEqual(document.pages.back(), kTopScores).size();
        EXPECT_EQ(figures, style.letter == "A" ? 2u : 0u);
        EXPECT_EQ(textsEqual(document.pages[3], "B Section").size(), 2u);
    }
}

TEST(TravellerLayout, RowNumbersFollowTheNorthSouthSetting) {
    ReportInputs inputs = craftedEvent(1);
    const std::pair<const char*, int> rows[] = {{"A", 20}, {"B", 18}, {"C", 25}};
    for (const auto& [letter, count] : rows) {
        SCOPED_TRACE(letter);
        const TravellerStyle& style = *TravellerStyles::find(letter);
        inputs.config.nsNumber = "Y";
        ReportDocument numbered = TravellerReport::build(style, inputs, "");
        EXPECT_EQ(textsEqual(numbered.pages[0], QString::number(count)).size(), 1u);
        EXPECT_TRUE(textsEqual(numbered.pages[0], QString::number(count + 1)).empty());
        inputs.config.nsNumber = "N";
        ReportDocument blank = TravellerReport::build(style, inputs, "");
        for (const auto& element : blank.pages[0].elements) {
            if (element.field.startsWith("ROW")) {
                EXPECT_TRUE(element.text.isEmpty()) << element.field.toStdString();
            }
        }
    }
}

TEST(TravellerLayout, ThreeDigitBoardsAndWholeSuits) {
    ReportInputs inputs = craftedEvent(0);
    Hand board = craftedBoard(123);
    board.eh = "AKQJT98765432";
    board.wh = "AKQJT98765432";
    inputs.hands.push_back(board);
    const ReportDocument document = TravellerReport::build(*TravellerStyles::find("A"), inputs, "");
    EXPECT_EQ(boardNumbers(document.pages[0])[0]->text, "123");
    EXPECT_EQ(textsEqual(document.pages[0], "AKQJT98765432").size(), 2u);
}

TEST(LabelLayout, TheFirstStockPutsEightLabelsOnASheet) {
    LabelStock stock{210, 297, 94, 74, 5, 22, 12};
    const ReportDocument document = LabelReport::build(stock, craftedEvent(16), 1, 16);
    ASSERT_EQ(document.pageCount(), 2);
    std::vector<double> lefts, tops;
    for (const auto* number : boardNumbers(document.pages[0])) {
        lefts.push_back(number->rect.left() - 9);
        tops.push_back(number->rect.top() - 2);
    }
    ASSERT_EQ(lefts.size(), 8u);
    EXPECT_DOUBLE_EQ(lefts[0], 22);
    EXPECT_DOUBLE_EQ(lefts[1], 116);
    const std::vector<double> rows{5, 79, 153, 227};
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_DOUBLE_EQ(tops[row * 2], rows[row]);
    // Every text takes the stock's size; a stock of 0 points prints at 10.
    for (const auto& element : document.pages[0].elements)
        EXPECT_EQ(element.font.points, 12);
    stock.fontSize = 0;
    const ReportDocument tenPoint = LabelReport::build(stock, craftedEvent(1), 1, 1);
    for (const auto& element : tenPoint.pages[0].elements)
        EXPECT_EQ(element.font.points, 10);
}

TEST(LabelLayout, OtherStocksAndTheRange) {
    // 3 across (70 into 210), 7 down (40 into 280).
    const LabelStock small{210, 280, 70, 40, 10, 0, 9};
    EXPECT_EQ(LabelReport::layout(small).perPage(), 21);
    const ReportDocument document = LabelReport::build(small, craftedEvent(30), 5, 26);
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(boardNumbers(document.pages[1]).front()->text, "26");
    EXPECT_TRUE(LabelReport::build(small, craftedEvent(30), 31, 40).empty());
}

TEST(PageComposer, RefusesALayoutWhereNoCellFits) {
    PageLayout layout;
    layout.body = QRectF(0, 0, 100, 100);
    layout.cell = QSizeF(0, 10);
    EXPECT_THROW(PageComposer(layout, {}), std::invalid_argument);
    layout.cell = QSizeF(120, 10);
    EXPECT_THROW(PageComposer(layout, {}), std::invalid_argument);
}

TEST(PageComposer, CancelStopsAndSaysSo) {
    int calls = 0;
    const ReportDocument document = HandRecordReport::build(
        *HandRecordStyles::find("B"), craftedEvent(40), 1, 40, [&](int percent) {
            ++calls;
            return percent < 50;
        });
    EXPECT_TRUE(document.cancelled);
    EXPECT_EQ(calls, 20);
}

}  // namespace
}  // namespace tarvo::reports
