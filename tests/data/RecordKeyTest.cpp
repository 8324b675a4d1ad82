#include <gtest/gtest.h>

#include "data/NameKey.h"
#include "data/Store.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class RecordKeyTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::unique_ptr<Store> store = std::move(Store::open(folder.path())).value();

    Result<Event> addEvent(const std::string& name) {
        Event event;
        event.name = name;
        event.category = 1;
        return store->events().insert(event);
    }
};

TEST(NameKeyTest, FoldsLettersOfEveryEuropeanScriptAndDropsTrailingBlanks) {
    EXPECT_EQ(NameKey::folded("Éric  "), NameKey::folded("éric"));
    EXPECT_EQ(NameKey::folded("ŁÓDŹ Club"), NameKey::folded("łódź club"));
    EXPECT_EQ(NameKey::folded("ΑΘΗΝΑ"), NameKey::folded("αθηνα"));
    EXPECT_EQ(NameKey::folded("МОСКВА"), NameKey::folded("москва"));
    EXPECT_NE(NameKey::folded("Eric"), NameKey::folded("Éric"));
    EXPECT_EQ(NameKey::trimmed("Club  "), "Club");
    EXPECT_EQ(NameKey::trimmed("  Club"), "  Club");
    EXPECT_FALSE(NameKey::refusal("Tuesday Pairs – Ærø", "name"));
    EXPECT_TRUE(NameKey::refusal("Tab\there", "name"));
    EXPECT_TRUE(NameKey::refusal("Two\nlines", "name"));
    EXPECT_TRUE(NameKey::refusal("bad \xff byte", "name"));
}

TEST_F(RecordKeyTest, EventNamesAreOneKeyWhateverTheirCaseOrTrailingBlanks) {
    ASSERT_TRUE(addEvent("Club").ok());
    for (const char* same : {"Club ", "CLUB", "club   "}) {
        auto refused = addEvent(same);
        ASSERT_FALSE(refused.ok()) << same;
        EXPECT_EQ(refused.error().kind, FileErrorKind::DuplicateKey) << same;
        EXPECT_EQ(refused.error().text,
                  "Adding this record creates a duplicate entry for the key: EVE:K_Name");
    }
    ASSERT_TRUE(addEvent("Éric Cup").ok());
    EXPECT_FALSE(addEvent("éric cup").ok());
    EXPECT_EQ(store->events().fetchByName("ÉRIC CUP ")->event, 2);
    EXPECT_EQ(store->events().fetch(1)->name, "Club");

    // A rename onto another event's name is refused the same way; onto its own, allowed.
    Event renamed = *store->events().fetch(2);
    renamed.name = "club ";
    EXPECT_EQ(store->events().update(renamed).error().kind, FileErrorKind::DuplicateKey);
    renamed.name = "ÉRIC CUP";
    EXPECT_TRUE(store->events().update(renamed).ok());
}

TEST_F(RecordKeyTest, ControlCharactersAreRefusedInEveryOneLineField) {
    EXPECT_EQ(addEvent("Monday\tPairs").error().kind, FileErrorKind::InvalidValue);
    EXPECT_EQ(addEvent("Monday\nPairs").error().kind, FileErrorKind::InvalidValue);
    Event event;
    event.name = "Monday";
    event.sponsor = "Sponsored by\rJo";
    EXPECT_EQ(store->events().insert(event).error().kind, FileErrorKind::InvalidValue);
    EXPECT_EQ(store->categories().insert({0, "Tea\tching"}).error().kind,
              FileErrorKind::InvalidValue);
    EXPECT_EQ(store->events().count(), 0);
    EXPECT_EQ(store->categories().count(), 0);
}

TEST_F(RecordKeyTest, CategoryDescriptionsMustBeGivenAndUnique) {
    ASSERT_TRUE(store->categories().insert({0, "Monday Nights"}).ok());
    for (const char* refused : {"", "   ", "MONDAY NIGHTS", "monday nights  "}) {
        auto added = store->categories().insert({0, refused});
        ASSERT_FALSE(added.ok()) << '"' << refused << '"';
    }
    EXPECT_EQ(store->categories().insert({0, ""}).error().text, "A category needs a description.");
    EXPECT_EQ(store->categories().insert({0, "monday nights"}).error().kind,
              FileErrorKind::DuplicateKey);
    auto tuesday = store->categories().insert({0, "Tuesday Nights "});
    ASSERT_TRUE(tuesday.ok());
    EXPECT_EQ(tuesday.value().description, "Tuesday Nights");
    EXPECT_FALSE(store->categories().update({tuesday.value().id, "Monday Nights"}).ok());
    EXPECT_EQ(store->categories().count(), 2);
}

// Two windows read the same record, each changes it, both save.
TEST_F(RecordKeyTest, TwoEditsOfOneEventKeepBothChangesOrSayTheyClash) {
    Event read = addEvent("Monday").value();
    Event first = read, second = read;
    first.boards = 28;
    second.description = "Club championship";
    ASSERT_TRUE(store->events().update(read, first).ok());
    auto stored = store->events().update(read, second);
    ASSERT_TRUE(stored.ok()) << stored.error().text;
    EXPECT_EQ(stored.value().boards, 28);
    EXPECT_EQ(stored.value().description, "Club championship");
    EXPECT_EQ(*store->events().fetch(read.event), stored.value());

    Event third = read, fourth = read;
    third.sponsor = "Jo Blow";
    fourth.sponsor = "Acme";
    ASSERT_TRUE(store->events().update(read, third).ok());
    auto clash = store->events().update(read, fourth);
    ASSERT_FALSE(clash.ok());
    EXPECT_EQ(clash.error().kind, FileErrorKind::Conflict);
    EXPECT_NE(clash.error().text.find("(EVE:SPONSOR)"), std::string::npos) << clash.error().text;
    EXPECT_EQ(store->events().fetch(read.event)->sponsor, "Jo Blow");

    // Another user deleting the record is said plainly.
    ASSERT_TRUE(store->events().remove(read.event).ok());
    EXPECT_EQ(store->events().update(read, fourth).error().kind, FileErrorKind::NotFound);
}

TEST_F(RecordKeyTest, SettingsAndLabelStockAreWrittenFieldByField) {
    Config read = store->config().fetchOrCreate().value();
    Config settingsWindow = read;
    settingsWindow.repHeader = "Riverside Bridge Club";
    // Meanwhile generation advances the counters.
    ASSERT_TRUE(store->config()
                    .updateFields([](Config& c) {
                        c.randomNo1 = 41;
                        c.randomNo2 = 7;
                    })
                    .ok());
    auto saved = store->config().update(read, settingsWindow);
    ASSERT_TRUE(saved.ok()) << saved.error().text;
    Config now = *store->config().fetch();
    EXPECT_EQ(now.repHeader, "Riverside Bridge Club");
    EXPECT_EQ(now.randomNo1, 41);
    EXPECT_EQ(now.randomNo2, 7);

    LabelLayout layout = store->labels().insert(LabelLayout{0, "4x2", {21000, 2}}).value();
    LabelLayout a = layout, b = layout;
    a.fontSize = 10;
    b.labelType = "3x7";
    ASSERT_TRUE(store->labels().update(layout, a).ok());
    ASSERT_TRUE(store->labels().update(layout, b).ok());
    EXPECT_EQ(store->labels().fetch(layout.id)->fontSize, 10);
    EXPECT_EQ(store->labels().fetch(layout.id)->labelType, "3x7");
    LabelLayout c = layout;
    c.fontSize = 14;
    EXPECT_EQ(store->labels().update(layout, c).error().kind, FileErrorKind::Conflict);
}

}  // namespace
}  // namespace tarvo
