#include <gtest/gtest.h>

#include "data/Store.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class StoreTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::unique_ptr<Store> store;

    void SetUp() override { store = openStore(); }

    std::unique_ptr<Store> openStore() {
        auto opened = Store::open(folder.path());
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().text);
        return std::move(opened).value();
    }

    Event addEvent(const std::string& name, std::int32_t category = 1) {
        Event event;
        event.name = name;
        event.category = category;
        event.boards = 24;
        auto stored = store->events().insert(event);
        EXPECT_TRUE(stored.ok()) << (stored.ok() ? "" : stored.error().text);
        return stored.ok() ? stored.value() : Event{};
    }

    Hand board(std::int32_t event, std::int32_t number) {
        Hand hand;
        hand.event = event;
        hand.number = number;
        hand.dealer = "N";
        hand.vul = "Nil";
        hand.north = "01020304050607080910111213";
        return hand;
    }
};

TEST_F(StoreTest, CreatesTheSixFilesEmptyOnFirstOpen) {
    for (DataFile file : kAllDataFiles) {
        EXPECT_TRUE(std::filesystem::exists(folder / diskName(file))) << diskName(file);
        EXPECT_EQ(store->recordCount(file), 0);
    }
    EXPECT_TRUE(store->damagedFiles().empty());
}

TEST_F(StoreTest, EventNumbersAreGivenInOrderAndNamesAreUniqueWithoutRegardToCase) {
    EXPECT_EQ(addEvent("Club Night").event, 1);
    EXPECT_EQ(addEvent("Open Pairs").event, 2);

    Event clash;
    clash.name = "CLUB night";
    auto refused = store->events().insert(clash);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().title, "Duplicate Key Error");
    EXPECT_EQ(refused.error().text,
              "Adding this record creates a duplicate entry for the key: EVE:K_Name");
    EXPECT_EQ(store->events().count(), 2);
    EXPECT_EQ(store->events().fetchByName("open PAIRS")->event, 2);
}

TEST_F(StoreTest, BlankKeysHaveNoEntryAndNeverCollide) {
    Event first, second;
    first.event = 0;
    ASSERT_TRUE(store->events().insert(first).ok());
    ASSERT_TRUE(store->events().insert(second).ok());  // both blank names
    // Blank names stay out of the name order; both records are stored.
    EXPECT_EQ(store->events().count(), 2);
    EXPECT_TRUE(store->events().byName().empty());
}

TEST_F(StoreTest, RenumberingAnExistingEventIsADuplicateKey) {
    addEvent("A");
    Event b;
    b.name = "B";
    b.event = 1;
    auto refused = store->events().insert(b);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text,
              "Adding this record creates a duplicate entry for the key: EVE:K_Event");
}

TEST_F(StoreTest, FieldsOutsideTheirWidthOrRangeAreRefused) {
    Event tooLong;
    tooLong.name = std::string(51, 'x');
    auto refused = store->events().insert(tooLong);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().text.find("EVE:NAME"), std::string::npos);

    Hand hand = board(1, 1000);  // board numbers have three digits
    EXPECT_FALSE(store->hands().insert(hand).ok());
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(StoreTest, BoardNumbersAutoNumberWithinTheirEvent) {
    Event a = addEvent("A"), b = addEvent("B");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->hands().insert(board(a.event, 0)).value().number, i + 1);
    }
    EXPECT_EQ(store->hands().insert(board(b.event, 0)).value().number, 1);
    EXPECT_EQ(store->hands().countOfEvent(a.event), 3);
}

TEST_F(StoreTest, HandNavigationStaysInsideTheEvent) {
    Event a = addEvent("A"), b = addEvent("B");
    std::vector<Hand> boards;
    for (int n = 1; n <= 4; ++n)
        boards.push_back(board(a.event, n));
    boards.push_back(board(b.event, 1));
    ASSERT_TRUE(store->hands().insertAll(boards).ok());

    EXPECT_EQ(store->hands().next(a.event, 2)->number, 3);
    EXPECT_FALSE(store->hands().next(a.event, 4).has_value());
    EXPECT_FALSE(store->hands().previous(a.event, 1).has_value());
    EXPECT_EQ(store->hands().last(a.event)->number, 4);
    EXPECT_EQ(store->hands().first(b.event)->event, b.event);
    auto all = store->hands().ofEvent(a.event);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], boards[0]);
}

TEST_F(StoreTest, InsertAllStoresEveryBoardOrNone) {
    Event a = addEvent("A");
    std::vector<Hand> boards{board(a.event, 1), board(a.event, 2), board(a.event, 2)};
    auto refused = store->hands().insertAll(boards);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, FileErrorKind::DuplicateKey);
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(StoreTest, DeletingAnEventDeletesExactlyItsHands) {
    Event a = addEvent("A"), b = addEvent("B");
    ASSERT_TRUE(store->hands().insertAll({board(a.event, 1), board(a.event, 2)}).ok());
    ASSERT_TRUE(store->hands().insertAll({board(b.event, 1)}).ok());

    ASSERT_TRUE(store->events().remove(a.event).ok());
    EXPECT_FALSE(store->events().fetch(a.event).has_value());
    EXPECT_EQ(store->hands().countOfEvent(a.event), 0);
    EXPECT_EQ(store->hands().countOfEvent(b.event), 1);
    EXPECT_EQ(store->events().remove(a.event).error().kind, FileErrorKind::NotFound);
}

TEST_F(StoreTest, ACategoryWithEventsCannotBeDeleted) {
    auto category = store->categories().insert({0, "Teaching"}).value();
    addEvent("Lesson", category.id);
    auto refused = store->categories().remove(category.id);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().title, "Referential Integrity Delete Error");
    EXPECT_EQ(refused.error().text,
              "This record is referenced from the file Events. This record cannot be deleted "
              "while these references exist.");
    EXPECT_TRUE(store->categories().fetch(category.id).has_value());
    EXPECT_EQ(store->events().count(), 1);
}

TEST_F(StoreTest, CategoriesListByDescriptionAndEventsByCategoryDate) {
    ASSERT_TRUE(store->categories().insert({0, "tuesday"}).ok());
    ASSERT_TRUE(store->categories().insert({0, "Monday"}).ok());
    auto ordered = store->categories().byDescription();
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].description, "Monday");
    EXPECT_EQ(ordered[1].id, 1);

    Event late, early, other;
    late.name = "late", late.category = 1, late.date = 80000;
    early.name = "early", early.category = 1, early.date = 70000;
    other.name = "other", other.category = 2, other.date = 60000;
    for (const auto& e : {late, early, other})
        ASSERT_TRUE(store->events().insert(e).ok());
    auto filtered = store->events().byCategoryDate(1);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0].name, "early");
}

TEST_F(StoreTest, ConfigIsCreatedBlankOnceAndKeepsDecimals) {
    EXPECT_FALSE(store->config().fetch().has_value());
    Config config = store->config().fetchOrCreate().value();
    EXPECT_EQ(config.id, 1);
    config.labelPageHeight = *Decimal::parse("297.25", 2);
    config.cardType = "Bar Coded";
    ASSERT_TRUE(store->config().update(config).ok());
    EXPECT_EQ(store->config().fetchOrCreate().value(), config);
    EXPECT_EQ(store->config().count(), 1);
    EXPECT_EQ(store->config().fetch()->labelPageHeight.toString(), "297.25");
}

TEST_F(StoreTest, StatsHoldsAtMostOneRecord) {
    Stats stats;
    stats.hands = 24;
    stats.spThis = 240.0;
    ASSERT_TRUE(store->stats().replace(stats).ok());
    stats.hands = 12;
    ASSERT_TRUE(store->stats().replace(stats).ok());
    EXPECT_EQ(store->stats().count(), 1);
    EXPECT_EQ(store->stats().fetch()->hands, 12);
    EXPECT_EQ(store->stats().fetch()->id, 1);
}

TEST_F(StoreTest, ListenersHearOfEveryChange) {
    std::vector<DataFile> heard;
    store->subscribe([&](DataFile file) { heard.push_back(file); });
    Event a = addEvent("A");
    ASSERT_TRUE(store->events().remove(a.event).ok());
    EXPECT_EQ(heard, (std::vector<DataFile>{DataFile::Events, DataFile::Hand, DataFile::Events}));
}

TEST_F(StoreTest, AListenerThatLeavesIsNoLongerToldEvenWhenItLeavesWhileBeingTold) {
    std::vector<std::string> heard;
    Store::Subscription second = 0;
    Store::Subscription first = store->subscribe([&](DataFile) {
        heard.push_back("first");
        store->unsubscribe(second);  // leaves another one mid-notice
    });
    second = store->subscribe([&](DataFile) { heard.push_back("second"); });
    store->subscribe([&](DataFile) { heard.push_back("third"); });
    addEvent("A");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    heard.clear();
    store->unsubscribe(first);
    store->announce(DataFile::Events);
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));
}

TEST_F(StoreTest, AnOuterTransactionUndoesEveryFileItTouched) {
    {
        Transaction transaction = store->transaction();
        Event a = addEvent("A");
        ASSERT_TRUE(store->hands().insertAll({board(a.event, 1)}).ok());
        // Not committed.
    }
    EXPECT_EQ(store->events().count(), 0);
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(StoreTest, RecordsSurviveReopening) {
    addEvent("Kept");
    store.reset();
    store = openStore();
    EXPECT_EQ(store->events().fetch(1)->name, "Kept");
}

}  // namespace
}  // namespace tarvo
