#include <gtest/gtest.h>

#include "DateFormat.h"
#include "LocaleForms.h"
#include "Reference.h"
#include "TimeList.h"
#include "TimePicture.h"
#include "WorkingScheme.h"

namespace kalendo {
namespace {

using namespace test;

class PicturesTest : public ::testing::Test {
  protected:
    LocaleForms locale{"C"};
    WorkingScheme scheme;
    const std::int32_t halloween = toDay(1959, 10, 31);
    const std::int32_t feb5 = toDay(2024, 2, 5);
};

TEST_F(PicturesTest, DatePicturesOneToSixteen) {
    const char* expected[][2] = {
        {"10/31/59", "02/05/24"},
        {"10/31/1959", "02/05/2024"},
        {"OCT 31, 1959", "FEB 05, 2024"},
        {"October 31, 1959", "February 05, 2024"},
        {"31/10/59", "05/02/24"},
        {"31/10/1959", "05/02/2024"},
        {"31 OCT 59", "05 FEB 24"},
        {"31 OCT 1959", "05 FEB 2024"},
        {"59/10/31", "24/02/05"},
        {"1959/10/31", "2024/02/05"},
        {"591031", "240205"},
        {"19591031", "20240205"},
        {"10/59", "02/24"},
        {"10/1959", "02/2024"},
        {"59/10", "24/02"},
        {"1959/10", "2024/02"},
    };
    for (int number = 1; number <= 16; ++number) {
        const DatePicture picture{number};
        EXPECT_EQ(picture.format(halloween, scheme, locale), expected[number - 1][0]) << number;
        EXPECT_EQ(picture.format(feb5, scheme, locale), expected[number - 1][1]) << number;
    }
    EXPECT_EQ((DatePicture{2, '-'}.format(halloween, scheme, locale)), "10-31-1959");
    EXPECT_EQ(DatePicture{1}.format(0, scheme, locale), "");
}

TEST_F(PicturesTest, MonthNamesComeFromTheScheme) {
    SchemeRecord record = SchemeRecord::defaults();
    record.monthShort[9] = "Okt";
    record.monthLong[9] = "Oktober";
    const WorkingScheme german(record);
    EXPECT_EQ(DatePicture{3}.format(halloween, german, locale), "OKT 31, 1959");
    EXPECT_EQ(DatePicture{4}.format(halloween, german, locale), "Oktober 31, 1959");
}

TEST_F(PicturesTest, FormatNamesSelectTheirPictures) {
    const std::pair<const char*, const char*> cases[] = {
        {"10-31-59", "10-31-1959"},
        {"10 31 59", "31 10 59"},
        {"10,31,59", "31,10,1959"},
        {"10.31.59", "10.31.59"},
        {"01/31/59", "10/31/59"},
        {"10/31/59", "10/31/59"},
        {"10/31/1995", "10/31/1959"},
        {"OCT 31, 1959", "OCT 31, 1959"},
        {"October 31, 1959", "October 31, 1959"},
        {"31/10/59", "31/10/59"},
        {"V31/10/1959", "31/10/1959"},
        {"31 OCT 59", "31 OCT 59"},
        {"31 OCT 1959", "31 OCT 1959"},
        {"59/10/31", "59/10/31"},
        {"1959/10/31", "1959/10/31"},
        {"591031", "591031"},
        {"19591031", "19591031"},
        {"10/59", "10/59"},
        {"10/1959", "10/1959"},
        {"59/10", "59/10"},
        {"1959/10", "1959/10"},
        {"Julian", "1959304"},
        {"Julian2", "9304"},
        {"Julian3", "304"},
        {"Windows Short", "10/31/59"},
        {"Windows Long", "Saturday, October 31, 1959"},
        {"no such format", "10/31/59"},
        {"Julian2     ", "9304"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(DateFormat::byName(name).format(halloween, scheme, locale), text) << name;
    }
}

TEST_F(PicturesTest, TimePictures) {
    const std::int32_t evening = ((17 * 60 + 5) * 60 + 9) * 100 + 43 + 1;
    const std::int32_t night = 30 * 60 * 100 + 1;
    const std::pair<const char*, const char*> expected[] = {
        {"17:05", "00:30"},       {"1705", "0030"},         {"5:05PM", "12:30AM"},
        {"17:05:09", "00:30:00"}, {"170509", "003000"},     {"5:05:09PM", "12:30:00AM"},
        {"17:05", "00:30"},       {"17:05:09", "00:30:00"},
    };
    for (int number = 1; number <= 8; ++number) {
        EXPECT_EQ(TimePicture{number}.format(evening, locale), expected[number - 1].first);
        EXPECT_EQ(TimePicture{number}.format(night, locale), expected[number - 1].second);
    }
    EXPECT_EQ((TimePicture{3, true}.format(evening, locale)), "05:05PM");
    EXPECT_EQ(TimePicture{1}.format(0, locale), "");
    EXPECT_EQ(TimePicture{4}.format(8'640'000 + 101, locale), "00:00:01");
}

TEST(LocaleForms, PatternsOfTheCLocale) {
    const LocaleForms c("C");
    EXPECT_EQ(c.shortDatePattern(), "%m/%d/%y");
    EXPECT_EQ(c.longTimePattern(), "%H:%M:%S");
    EXPECT_EQ(c.shortTimePattern(), "%H:%M");
    const LocaleForms unknown("xx_NOWHERE.UTF-8");
    EXPECT_EQ(unknown.shortDatePattern(), "%m/%d/%y");
}

TEST(TimeList, OneEntryPerStepOfTheDay) {
    const LocaleForms locale("C");
    const int expected[] = {288, 144, 96, 72, 48, 24};
    for (int step = 1; step <= 6; ++step) {
        const auto entries = buildTimeList(step, 1, true, locale);
        ASSERT_EQ(entries.size(), std::size_t(expected[step - 1]));
        EXPECT_EQ(entries.front().text, "00:00");
        EXPECT_EQ(entries.back().time,
                  1 + (expected[step - 1] - 1) * (86'400 / expected[step - 1]) * 100);
    }
    EXPECT_TRUE(buildTimeList(0, 1, true, locale).empty());
    EXPECT_TRUE(buildTimeList(7, 1, true, locale).empty());
    const auto hours = buildTimeList(6, 4, true, locale);
    EXPECT_EQ(hours[13].text, "01:00PM");
    EXPECT_EQ(buildTimeList(6, 3, true, locale)[13].text, "1:00PM");
    EXPECT_EQ(buildTimeList(6, 2, true, locale)[13].text, "1300");
    EXPECT_EQ(buildTimeList(6, 1, false, locale)[1].text, "360001");
}

}  // namespace
}  // namespace kalendo
