#include <gtest/gtest.h>

#include "reports/BoardRange.h"
#include "reports/SectionCaption.h"

namespace tarvo::reports {
namespace {

TEST(BoardRange, OpensOnTheWholeEventAndClampsWhatIsTyped) {
    BoardRange range(24, 24);
    EXPECT_EQ(range.start(), 1);
    EXPECT_EQ(range.end(), 24);
    range.setEnd(30);
    EXPECT_EQ(range.end(), 24);
    range.setStart(0);
    EXPECT_EQ(range.start(), 1);
    range.setStart(-5);
    EXPECT_EQ(range.start(), 1);
    range.setStart(10);
    range.setEnd(5);
    EXPECT_EQ(range.start(), 10);
    EXPECT_EQ(range.end(), 10);
    range.setStart(99);
    EXPECT_EQ(range.start(), 24);
    EXPECT_EQ(range.end(), 24);
}

TEST(BoardRange, FromPastToRaisesTo) {
    BoardRange range(24, 24);
    range.setEnd(8);
    range.setStart(12);
    EXPECT_EQ(range.start(), 12);
    EXPECT_EQ(range.end(), 12);
    range.accept();
    EXPECT_EQ(range.start(), 12);
    EXPECT_EQ(range.end(), 12);
}

TEST(BoardRange, StoredBoardsPastTheCountStayReachable) {
    BoardRange lowered(16, 24);
    EXPECT_EQ(lowered.bound(), 24);
    EXPECT_EQ(lowered.end(), 24);
    lowered.setStart(20);
    EXPECT_EQ(lowered.start(), 20);
    BoardRange none(0, 0);
    EXPECT_EQ(none.start(), 0);
    EXPECT_EQ(none.end(), 0);
}

TEST(SectionCaption, BlankOrTheSectionWord) {
    EXPECT_EQ(SectionCaption::heading(""), "");
    EXPECT_EQ(SectionCaption::heading("     "), "");
    EXPECT_EQ(SectionCaption::heading("B"), "B Section");
    EXPECT_EQ(SectionCaption::heading("B   "), "B Section");
    EXPECT_EQ(SectionCaption::heading(" B"), " B Section");
    const std::string twelve = "Twelve chars";
    EXPECT_EQ(SectionCaption::heading(twelve).size(), 20u);
    EXPECT_EQ(SectionCaption::heading("Thirteen char"), "Thirteen cha Section");
    EXPECT_EQ(SectionCaption::entry("Thirteen char"), "Thirteen cha");
}

}  // namespace
}  // namespace tarvo::reports
