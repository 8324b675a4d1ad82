#include <gtest/gtest.h>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "shell/CategoryLookup.h"
#include "shell/DefaultRecords.h"
#include "shell/EventRules.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

TEST(EventRulesTest, ANewEventHas24BoardsAndTodaysDate) {
    const std::int32_t today = DayNumber::fromDate(2026, 12, 7);
    Event event = EventRules::newEvent(today);
    EXPECT_EQ(event.boards, 24);
    EXPECT_EQ(event.date, today);
    EXPECT_EQ(event.event, 0);
    EXPECT_TRUE(event.fileName.empty());
}

TEST(EventRulesTest, TheFileNameIsDerivedWhileBlankAndKeptThroughARename) {
    Event event = EventRules::newEvent(0);
    event.name = "1st Club Night!";
    EventRules::nameAccepted(event);
    EXPECT_EQ(event.fileName, "AstClubN");

    event.name = "Spring Pairs";
    EventRules::nameAccepted(event);
    EXPECT_EQ(event.fileName, "AstClubN");

    event.fileName = "   ";
    EventRules::nameAccepted(event);
    EXPECT_EQ(event.fileName, "SpringPa");
}

TEST(EventRulesTest, ProblemsNameTheFieldAndASoundEventHasNone) {
    Event event = EventRules::newEvent(0);
    event.name = "Club";
    event.category = 2;
    EXPECT_FALSE(EventRules::problem(event));

    Event blank = event;
    blank.name = "   ";
    EXPECT_EQ(EventRules::problem(blank), "You MUST enter an Unique Event Name.");
    Event noCategory = event;
    noCategory.category = 0;
    EXPECT_EQ(EventRules::problem(noCategory), "Required. Select a category for this event.");
    for (std::int32_t boards : {0, 1000}) {
        Event outside = event;
        outside.boards = boards;
        EXPECT_TRUE(EventRules::problem(outside)) << boards;
    }
    Event longest = event;
    longest.boards = 999;
    longest.sponsor = std::string(50, 's');
    EXPECT_FALSE(EventRules::problem(longest));
    longest.sponsor += 's';
    EXPECT_TRUE(EventRules::problem(longest));
}

class CategoryLookupTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::unique_ptr<Store> store;
    int pickerCalls = 0;
    std::int32_t pickerStart = -1;

    void SetUp() override {
        auto opened = Store::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(opened).value();
        for (const Category& category : DefaultRecords::categories())
            ASSERT_TRUE(store->categories().insert(category).ok());
    }

    CategoryLookup::Picker picker(std::optional<Category> answer) {
        return [this, answer](std::int32_t start) {
            ++pickerCalls;
            pickerStart = start;
            return answer;
        };
    }
};

TEST_F(CategoryLookupTest, ANumberOnFileIsTakenWithoutThePicker) {
    CategoryLookup lookup(store->categories());
    EXPECT_EQ(lookup.filterEntered(2, picker(std::nullopt)), (CategoryChoice{2, "Teaching"}));
    ASSERT_TRUE(lookup.fieldEntered(3, picker(std::nullopt)));
    EXPECT_EQ(pickerCalls, 0);
}

TEST_F(CategoryLookupTest, AnUnknownNumberOpensThePickerOnItAndItsPickIsTaken) {
    CategoryLookup lookup(store->categories());
    EXPECT_EQ(lookup.filterEntered(77, picker(Category{6, "Monday Nights"})),
              (CategoryChoice{6, "Monday Nights"}));
    EXPECT_EQ(pickerStart, 77);
    auto field = lookup.fieldEntered(0, picker(Category{7, "Tuesday Nights"}));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->id, 7);
    EXPECT_EQ(pickerCalls, 2);
}

TEST_F(CategoryLookupTest, ACancelledPickerKeepsTheFilterNumberButNotTheField) {
    CategoryLookup lookup(store->categories());
    EXPECT_EQ(lookup.filterEntered(77, picker(std::nullopt)), (CategoryChoice{77, ""}));
    EXPECT_FALSE(lookup.fieldEntered(77, picker(std::nullopt)));
    const CategoryChoice current{4, "Tournaments - Intermediate"};
    EXPECT_EQ(CategoryLookup::filterLookedUp(current, std::nullopt), current);
    EXPECT_EQ(CategoryLookup::filterLookedUp(current, Category{9, "Thursday Nights"}),
              (CategoryChoice{9, "Thursday Nights"}));
}

TEST_F(CategoryLookupTest, AfterTheFormAndAfterAnImportTheFilterFollows) {
    CategoryLookup lookup(store->categories());
    Event event;
    event.category = 5;
    EXPECT_EQ(lookup.filterForEvent(event), (CategoryChoice{5, "Tournaments - Junior"}));
    event.category = 99;
    EXPECT_EQ(lookup.filterForEvent(event), (CategoryChoice{99, ""}));
    // The import's filter is the import category even where category 1 was renamed.
    ASSERT_TRUE(store->categories().update(Category{1, "From files"}).ok());
    EXPECT_EQ(CategoryLookup::filterAfterImport(), (CategoryChoice{1, "Imported"}));
}

}  // namespace
}  // namespace tarvo
