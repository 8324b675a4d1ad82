#include <gtest/gtest.h>

#include "data/DayNumber.h"
#include "reports/StatsFigures.h"
#include "reports/StatsReport.h"
#include "tests/reports/ReportsTestSupport.h"

namespace tarvo::reports {
namespace {

Event event(const std::string& name, const std::string& description, std::int32_t date) {
    Event e;
    e.name = name;
    e.description = description;
    e.date = date;
    return e;
}

TEST(StatsFigures, SharesAreOfHandsAndAveragesOfDeals) {
    Stats stats;
    stats.hands = 16;
    stats.s4432 = 16;
    stats.s5332 = 1;  // 1/64 = 1.5625% -> 1.56%
    stats.s5431 = 3;  // 3/64 = 4.6875% -> 4.69%
    stats.l5 = 10;
    stats.sa = 2;
    stats.so = 5;
    stats.voids = 7;
    stats.npThis = 160;
    stats.spThis = 150.5;
    stats.epThis = 7;  // 0.4375 -> 0.438
    stats.wpThis = 322.5;
    const StatsFigures f = StatsFigures::derive(stats, event("Pairs", "Heat", 5000), 9);
    EXPECT_EQ(f.numbOfHands, 64);
    EXPECT_EQ(StatsFigures::percentText(f.shapes[0]), "25.00%");
    EXPECT_EQ(StatsFigures::percentText(f.shapes[1]), "1.56%");
    EXPECT_EQ(StatsFigures::percentText(f.shapes[2]), "4.69%");
    EXPECT_EQ(StatsFigures::percentText(f.lengths[0]), "15.63%");
    EXPECT_EQ(f.totalSingletons, 7);
    EXPECT_EQ(StatsFigures::percentText(f.singletons[6]), "10.94%");
    EXPECT_EQ(StatsFigures::percentText(f.voids), "10.94%");
    EXPECT_EQ(StatsFigures::averageText(f.averages[0]), "10.000");
    EXPECT_EQ(StatsFigures::averageText(f.averages[1]), "9.406");   // 150.5 / 16 = 9.40625
    EXPECT_EQ(StatsFigures::averageText(f.averages[2]), "19.406");  // 310.5 / 16
    EXPECT_EQ(StatsFigures::averageText(f.averages[3]), "0.438");
    EXPECT_EQ(f.totals[2], 310);  // fraction dropped
    EXPECT_EQ(f.totals[5], 329);
    EXPECT_EQ(f.thisEvent, "Heat");
    EXPECT_EQ(f.thisDate, 5000);
}

TEST(StatsFigures, NoDealsGiveZerosAndTheTitleFallsBack) {
    Stats empty;
    const std::int32_t today = DayNumber::fromDate(2026, 12, 7);
    const StatsFigures f = StatsFigures::derive(
        empty, event("A long event name that runs past thirty characters", "   ", 0), today);
    EXPECT_EQ(f.numbOfHands, 0);
    for (auto share : f.shapes)
        EXPECT_EQ(StatsFigures::percentText(share), "0.00%");
    for (auto average : f.averages)
        EXPECT_EQ(StatsFigures::averageText(average), "0.000");
    EXPECT_EQ(f.thisEvent, "A long event name that runs pa");
    EXPECT_EQ(f.thisDate, today);

    const ReportDocument page = StatsReport::build(empty, event("Pairs", "", 0), "Credit", today);
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_EQ(testing::textsEqual(page.pages[0], "0.00%").size(), 15u + 6u + 8u);
    EXPECT_EQ(testing::textsEqual(page.pages[0], "0.000").size(), 6u);
    EXPECT_EQ(testing::textsEqual(page.pages[0], "07/12/2026").size(), 1u);
}

TEST(StatsReport, TheoreticalValuesStandVerbatimBesideTheirRows) {
    Stats stats;
    stats.hands = 1;
    const ReportDocument page = StatsReport::build(stats, event("Pairs", "", 1), "", 1);
    const ReportPage& p = page.pages[0];
    for (const char* text :
         {"21.55%", "15.52%", "12.93%", "10.58%", "10.54%", "5.64%",  "4.70%", "3.45%",
          "3.17%",  "2.99%",  "1.88%",  "1.32%",  "1.24%",  "0.89%",  "3.60%", "49.88%",
          "16.63%", " 3.53%", " 0.47%", "0.04%",  "19.68%", "32.00%", "5.12%"})
        EXPECT_EQ(testing::textsEqual(p, text).size(), 1u) << text;
    EXPECT_EQ(testing::textsEqual(p, "2.46%").size(), 5u);
    // Row k of the shape table at y 52 + 10k inside the block at (10, 10).
    const auto other = testing::textsEqual(p, "3.60%");
    EXPECT_DOUBLE_EQ(other[0]->rect.top(), 10 + 52 + 150);
    EXPECT_DOUBLE_EQ(other[0]->rect.left(), 10 + 77);
    EXPECT_DOUBLE_EQ(testing::textsEqual(p, "21.55%")[0]->rect.left(), 10 + 74);
}

}  // namespace
}  // namespace tarvo::reports
