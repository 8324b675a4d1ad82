// The C interface of libkalendo.so, as a caller in another language sees it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Reference.h"
#include "SchemeFile.h"
#include "kalendo.h"

namespace kalendo {
namespace {

using namespace test;

std::int32_t localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    return toDay(fields.tm_year + 1900, unsigned(fields.tm_mon + 1), unsigned(fields.tm_mday));
}

void setPath(const std::string& path) {
    std::strncpy(KalendoPath, path.c_str(), sizeof KalendoPath - 1);
}

class ExportedApi : public ::testing::Test {
  protected:
    void SetUp() override { setPath(folder.path().string() + "/"); }
    void TearDown() override { setPath(""); }

    void saveSchemes() {
        const SchemeFile file((folder.path() / "CAL.DAT").string());
        for (int firstDay = 1; firstDay <= 7; ++firstDay) {
            SchemeRecord record = SchemeRecord::defaults(firstDay);
            record.firstDay = static_cast<std::uint8_t>(firstDay);
            record.dayShort = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"};
            record.dayLong = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                              "Jeudi",    "Vendredi", "Samedi"};
            record.monthLong[8] = "Septembre-et-plus";
            record.workDay = {0, 1, 1, 1, 1, 0, 0};
            record.returnDateFormat = "1959/10/31";
            ASSERT_TRUE(file.save(record));
        }
    }

    TempFolder folder;
};

TEST_F(ExportedApi, AcceptanceValuesWithoutASchemeFile) {
    for (std::int32_t day = 7; day <= kLast; day += 7 * 131) {
        ASSERT_EQ(KLDOW(day, 0), 1) << day;
    }
    EXPECT_EQ(KLLEAPYEAR(toDay(1900, 3, 1)), 0);
    EXPECT_EQ(KLLEAPYEAR(toDay(2000, 3, 1)), 1);
    EXPECT_EQ(KLLEAPYEAR(toDay(2024, 3, 1)), 1);
    EXPECT_STREQ(KLJULIAN(toDay(2023, 2, 5), 1), "2023036");
    EXPECT_STREQ(KLJULIAN(toDay(2023, 2, 5), 2), "3036   ");
    EXPECT_STREQ(KLJULIAN(toDay(2023, 2, 5), 3), "036    ");
    EXPECT_STREQ(KLTIMEBETWEEN(5000, 5000, 0), "0:1         ");
    EXPECT_EQ(KLGETAGE(toDay(2000, 7, 1), toDay(2020, 6, 30)), 19);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "CAL.DAT"));
}

TEST_F(ExportedApi, TextResultsAreBlankPaddedToTheirWidths) {
    const std::int32_t sunday = toDay(2024, 9, 1);
    EXPECT_STREQ(KLDOWS(sunday, 0), "Sun         ");
    EXPECT_STREQ(KLDOWL(sunday + 3, 0), "Wednesday   ");
    EXPECT_STREQ(KLMNTHS(sunday, 0), "Sep         ");
    EXPECT_STREQ(KLMNTHL(sunday, 0), "September   ");
    EXPECT_STREQ(KLQTRS(sunday, 0), "3rd         ");
    EXPECT_EQ(std::strlen(KLNOW(1, 2, 0)), 60U);
    EXPECT_EQ(std::strlen(KLDSTARDATE(KLSTARDATE(sunday, 1), 1, 0, 0)), 30U);
    EXPECT_STREQ(KLTSTARDATE(0, 0, 0), "            ");
    // Each function keeps its own buffer.
    const char* shortName = KLDOWS(sunday, 0);
    const char* longName = KLDOWL(sunday, 0);
    EXPECT_STREQ(shortName, "Sun         ");
    EXPECT_STREQ(longName, "Sunday      ");
}

TEST_F(ExportedApi, SchemesFromTheFileForEveryFirstDay) {
    saveSchemes();
    const char* french[] = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"};
    for (int firstDay = 1; firstDay <= 7; ++firstDay) {
        for (std::int32_t day = kFirst; day <= kLast; day += 2003) {
            const sys_days date = toSysDays(day);
            const unsigned wd = weekday{date}.c_encoding();
            const int into = daysIntoWeek(date, firstDay);
            ASSERT_EQ(KLDOW(day, firstDay), into + 1);
            ASSERT_EQ(KLBEGWEEK(day, firstDay), day - into);
            ASSERT_EQ(KLENDWEEK(day, firstDay), day - into + 6);
            ASSERT_EQ(std::string(KLDOWS(day, firstDay)), std::string(french[wd]) + "         ");
            ASSERT_EQ(KLWEEKDAY(day, firstDay), wd >= 1 && wd <= 4 ? 1 : 0);
        }
    }
    EXPECT_STREQ(KLMNTHL(toDay(2024, 9, 1), 3), "Septembre-et");
    EXPECT_EQ(KLNEXTBUSDAY(toDay(2024, 6, 13), 2), toDay(2024, 6, 17));  // Thursday
    EXPECT_EQ(KLBUSINESSDAYS(toDay(2024, 6, 9), toDay(2024, 6, 16), 2), 4);
    EXPECT_EQ(KLBUSINESSPLUS(toDay(2024, 6, 13), 1, 1, 2), toDay(2024, 6, 17));
    const double star = KLSTARDATE(toDay(2024, 6, 15), 3'600'001);
    EXPECT_STREQ(KLDSTARDATE(star, 1, 0, 5), "2024/06/15 10:00              ");
    EXPECT_EQ(KLDOW(toDay(2024, 6, 17), 99), 2);  // no such scheme: defaults
}

TEST_F(ExportedApi, DayAndTimeFunctionsByName) {
    const std::int32_t day = toDay(2024, 2, 14);
    EXPECT_EQ(KLMNTH(day), 2);
    EXPECT_EQ(KLWEEK(day, 0), 7);
    EXPECT_EQ(KLWEEKMNTH(day, 0), 3);
    EXPECT_EQ(KLDAYOFYEAR(day), 45);
    EXPECT_EQ(KLENDMONTH(day), toDay(2024, 2, 29));
    EXPECT_EQ(KLDAYSINMONTH(day), 29);
    EXPECT_EQ(KLQTR(day), 1);
    EXPECT_EQ(KLDAYSINQTR(day), 91);
    EXPECT_EQ(KLDAYSLEFT(day), 321);
    EXPECT_EQ(KLDAYSINYEAR(day), 366);
    EXPECT_EQ(KLDAYSBETWEEN(day, day + 10), 10);
    EXPECT_EQ(KLDATEPLUS(toDay(2024, 1, 31), 1, 3), toDay(2024, 3, 2));
    EXPECT_EQ(KLGETHOUR(((13 * 60 + 15) * 60) * 100 + 1, 1), 1);
    EXPECT_EQ(KLGETMINUTES(((13 * 60 + 15) * 60) * 100 + 1), 15);
    EXPECT_EQ(KLGETSECONDS(((13 * 60 + 15) * 60 + 42) * 100 + 1), 42);
    EXPECT_DOUBLE_EQ(KLSTARDATE(80'000, 3'600'001), 80000.416666);
    EXPECT_STREQ(KLTSTARDATE(KLSTARDATE(day, 360'001), KLSTARDATE(day + 1, 1'080'001), 0),
                 "1 2:1       ");
    EXPECT_EQ(KLDAYOFYEAR(0), KLDAYOFYEAR(localToday()));
}

TEST_F(ExportedApi, DataOnlyCallFillsTheMonthAndTimeList) {
    saveSchemes();
    klWDate = toDay(2024, 9, 10);  // September 2024 begins on a Sunday
    klTPO = 3;
    klTPD = 1;
    klTPF = 1;
    const std::string folderName = folder.path().string() + "/";
    EXPECT_STREQ(KALENDO("", "Kalendo", folderName.c_str(), 2, 1, "99", 0),
                 std::to_string(klWDate).c_str());
    EXPECT_STREQ(KalendoReturnField, std::to_string(klWDate).c_str());
    EXPECT_STREQ(klMDays[5], "  ");
    EXPECT_STREQ(klMDays[6], "1 ");  // Monday-first scheme: Sunday in column 7
    EXPECT_STREQ(klMDays[35], "30");
    EXPECT_STREQ(klMDays[36], "  ");
    EXPECT_STREQ(klHeading, "Septembre-et-plus, 2");  // cut to 20 characters
    EXPECT_EQ(klToday, 0);
    ASSERT_EQ(klTPQCount(), 96);
    EXPECT_STREQ(klTPQItem(2), "00:15               ");
    EXPECT_EQ(klTPQItem(0), nullptr);
    EXPECT_EQ(klTPQItem(97), nullptr);
    EXPECT_EQ(klTPI, 1 + 95 * 90'000);

    klWDate = 0;
    klTPO = 9;
    KALENDO("", "Kalendo", "", 0, 1, " 99 ", 0);
    const std::int32_t today = localToday();
    EXPECT_EQ(klWDate, today);
    ASSERT_GT(klToday, 0);
    EXPECT_EQ(std::stoi(klMDays[klToday - 1]), int(unsigned(toDate(today).day())));
    EXPECT_EQ(klTPQCount(), 0);
}

// The picker windows, driven by the library's scripted presses: this program has no Qt
// application of its own, so the library makes one for each call.
class PickerWindowCall : public ExportedApi {
  protected:
    void TearDown() override {
        unsetenv("KALENDO_TEST_PRESS");
        klRangeLimit = 0;
        ExportedApi::TearDown();
    }
    static const char* pick(const char* presses, const char* text, int returnType,
                            const char* style, int caret = 0, int scheme = 0) {
        setenv("KALENDO_TEST_PRESS", presses, 1);
        return KALENDO(text, "Kalendo", KalendoPath, scheme, returnType, style, caret);
    }
};

TEST_F(PickerWindowCall, DateFieldGetsThePickedDayNumber) {
    const std::int32_t may27 = toDay(2023, 5, 27);
    EXPECT_STREQ(pick("Next Month;Paste and exit", std::to_string(may27).c_str(), 1, "1"),
                 std::to_string(toDay(2023, 6, 27)).c_str());
    EXPECT_STREQ(KalendoReturnField, std::to_string(toDay(2023, 6, 27)).c_str());
    // 31 January and one month on runs into March; Enter pastes like the button.
    EXPECT_STREQ(pick("Next Month;key:Return", std::to_string(toDay(2023, 1, 31)).c_str(), 1, "2"),
                 std::to_string(toDay(2023, 3, 3)).c_str());
    // A field holding 0 opens on today.
    EXPECT_STREQ(pick("key:Right;Paste and exit", "0", 1, "10"),
                 std::to_string(localToday() + 1).c_str());
}

TEST_F(PickerWindowCall, LeavingWithoutPastingAnswersEmpty) {
    std::strcpy(KalendoReturnField, "old");
    EXPECT_STREQ(pick("Next Year;Exit do not paste", "80000", 1, "1"), "");
    EXPECT_STREQ(KalendoReturnField, "");
    EXPECT_STREQ(pick("Next Year;close", "80000", 1, "4"), "");
    EXPECT_STREQ(pick("Next Year;key:Escape", "80000", 0, "7"), "");
    // Styles without a window answer at once.
    EXPECT_STREQ(pick("Paste and exit", "80000", 1, "11"), "");
    EXPECT_STREQ(KALENDO(nullptr, nullptr, nullptr, 0, 0, nullptr, 0), "");
}

TEST_F(PickerWindowCall, TextFieldsTakeTheFormattedDateByPasteMode) {
    saveSchemes();  // their date format is yyyy/mm/dd
    const auto today = toDate(localToday());
    char date[16];
    std::snprintf(date, sizeof date, "%04d/%02u/%02u", int(today.year()), unsigned(today.month()),
                  unsigned(today.day()));
    const std::string d(date);
    // A text field opens on today whatever it holds.
    EXPECT_EQ(pick("Paste and exit", "abc", 0, "1", 2, 2), d);
    EXPECT_EQ(pick("Insert at beginning", "abc", 0, "2", 2, 2), d + " abc");
    EXPECT_EQ(pick("Insert at end", "abc  ", 0, "3", 2, 2), "abc " + d);
    EXPECT_EQ(pick("Insert at cursor", "abc", 0, "1", 2, 2), "a " + d + " bc");
    EXPECT_STREQ(KalendoReturnField, ("a " + d + " bc").c_str());
}

TEST_F(PickerWindowCall, RangeModeRecordsBothClickedDays) {
    klRangeLimit = 1;
    klRangeFrom = klRangeTo = 0;
    const std::int32_t march = toDay(2024, 3, 1);
    EXPECT_STREQ(pick("5;20;Exit do not paste", std::to_string(march).c_str(), 1, "1"), "");
    EXPECT_EQ(klRangeFrom, toDay(2024, 3, 5));
    EXPECT_EQ(klRangeTo, toDay(2024, 3, 20));
    EXPECT_EQ(klCurrent, 1);
    EXPECT_EQ(std::strlen(klRangeText), 24u);
    EXPECT_NE(std::string(klRangeText).find(" - "), std::string::npos) << klRangeText;
    // "To" chooses the end the next click sets; the values stay between calls.
    EXPECT_STREQ(pick("To;9;Exit do not paste", std::to_string(march).c_str(), 1, "1"), "");
    EXPECT_EQ(klRangeFrom, toDay(2024, 3, 5));
    EXPECT_EQ(klRangeTo, toDay(2024, 3, 9));
}

}  // namespace
}  // namespace kalendo
