#include <gtest/gtest.h>

#include <chrono>

#include "data/DayNumber.h"
#include "data/Decimal.h"
#include "data/FileNameRule.h"

namespace tarvo {
namespace {

TEST(DecimalTest, KeepsItsDigitsAndPlaces) {
    EXPECT_EQ(Decimal::parse("12.5", 2)->scaled(), 1250);
    EXPECT_EQ(Decimal::parse("-0.05", 2)->toString(), "-0.05");
    EXPECT_EQ(Decimal::parse("210", 2)->toString(), "210.00");
    EXPECT_FALSE(Decimal::parse("1.234", 2).has_value());
    EXPECT_FALSE(Decimal::parse("1a", 2).has_value());
    EXPECT_FALSE(Decimal::parse(".", 2).has_value());
    EXPECT_TRUE(Decimal::parse("999.99", 2)->fits(5));
    EXPECT_FALSE(Decimal::parse("1000.00", 2)->fits(5));
}

TEST(DayNumberTest, CountsFromTheTwentyEighthOfDecember1800) {
    EXPECT_EQ(DayNumber::fromDate(1801, 1, 1), 4);
    EXPECT_EQ(DayNumber::format(4), "01/01/1801");
    EXPECT_EQ(DayNumber::format(0), "");
    // Every date round-trips, and a day number divisible by 7 is a Sunday.
    using namespace std::chrono;
    for (int n = 4; n < 150000; n += 97) {
        auto text = DayNumber::format(n);
        ASSERT_EQ(DayNumber::parse(text), n) << text;
        sys_days date = sys_days{year{1800} / December / 28} + days{n};
        EXPECT_EQ(weekday{date} == Sunday, n % 7 == 0) << text;
    }
}

TEST(DayNumberTest, RefusesTextThatIsNotARealDate) {
    for (const char* bad : {"31/02/2026", "29/02/2025", "1/13/2026", "00/01/2026", "aa/bb/cccc",
                            "12/2026", "", "01/01/1800", "1/1/2026/"})
        EXPECT_FALSE(DayNumber::parse(bad).has_value()) << bad;
    EXPECT_TRUE(DayNumber::parse("29/02/2024").has_value());
    EXPECT_EQ(DayNumber::parse("7/1/2026"), DayNumber::parse("07/01/2026"));
}

TEST(FileNameRuleTest, KeepsLettersAndDigitsOfTheName) {
    EXPECT_EQ(deriveFileName("1st Club Night!"), "AstClubN");
    EXPECT_EQ(deriveFileName("Club Night 3"), "ClubNigh");
    EXPECT_EQ(deriveFileName("X1"), "X1");
    EXPECT_EQ(deriveFileName("7NOV"), "ANOV");
    EXPECT_EQ(deriveFileName("   "), "");
    // Only the first 32 characters are looked at.
    EXPECT_EQ(deriveFileName(std::string(32, '-') + "abc"), "A");
}

}  // namespace
}  // namespace tarvo
