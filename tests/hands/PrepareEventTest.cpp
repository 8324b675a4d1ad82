/*
 * Tests PrepareEvent, which makes sure an event's hands exist and loads the event and the
 * configuration settings into an AppContext. The hands are generated once and never topped up
 * later, even when the event grows. Styles and card settings come from the Config record, or count
 * as "A" when it is blank. Zero boards, an unknown event and more than 999 boards are checked, and
 * so is dealing without an explicit random source. The fixture opens an AppContext on a temporary
 * data folder and passes a random source seeded 5.
 */
#include <gtest/gtest.h>

#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

class PrepareEventTest : public ::testing::Test {
  protected:
    // The context is built from the temporary folder's path, which works only because folder is
    // declared, and so constructed, before context.
    PrepareEventTest() : context(AppPaths::forDataFolder(folder.path())) {}

    Store& store() { return *context.store().value(); }

    // The default name is longer than thirty characters, so the cut in the context shows. An event
    // id of 0 stands for a failed insert.
    std::int32_t addEvent(std::int32_t boards,
                          const std::string& name = "A long event name of more than thirty") {
        Event event;
        event.category = 1;
        event.name = name;
        event.description = "Second line";
        event.sponsor = "Sponsored by: Jo Blow";
        event.boards = boards;
        auto stored = store().events().insert(event);
        EXPECT_TRUE(stored.ok()) << stored.error().text;
        return stored.ok() ? stored.value().event : 0;
    }

    testing::TempFolder folder;
    AppContext context;
    testing::RepeatableRandom random{5};
};

TEST_F(PrepareEventTest, GeneratesOnceAndSetsTheContext) {
    const auto event = addEvent(24);
    auto prepared = PrepareEvent(context, event, &random);
    ASSERT_TRUE(prepared.ok()) << prepared.error().text;
    EXPECT_TRUE(prepared.value().generated);
    EXPECT_EQ(prepared.value().handCount, 24);
    ASSERT_TRUE(prepared.value().firstBoard);
    EXPECT_EQ(prepared.value().firstBoard->number, 1);
    EXPECT_EQ(prepared.value().firstBoard->event, event);

    EXPECT_EQ(context.currentEvent, event);
    EXPECT_EQ(context.lastBoard, 24);
    // Cut to 30 characters: "A long event name of more than" is exactly 30.
    EXPECT_EQ(context.eventName, "A long event name of more than");
    EXPECT_EQ(context.eDescript, "Second line");
    EXPECT_EQ(context.eSponsor, "Sponsored by: Jo Blow");
    // No Config record yet (generation made one, blank): every style counts as "A".
    EXPECT_EQ(context.travellerStyle, "A");
    EXPECT_EQ(context.handRecordStyle, "A");
    EXPECT_EQ(context.transferType, "A");
    EXPECT_FALSE(context.showBacks);
    EXPECT_EQ(context.cardKind, 2);

    const Hand firstBoard = *prepared.value().firstBoard;
    Event changed = *store().events().fetch(event);
    // Raising the board count to 28 after generation checks that a second preparation neither
    // deals nor tops up.
    changed.boards = 28;
    ASSERT_TRUE(store().events().update(changed).ok());
    auto again = PrepareEvent(context, event, &random);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value().generated);
    EXPECT_EQ(again.value().handCount, 24);  // never topped up
    EXPECT_EQ(*again.value().firstBoard, firstBoard);
    // lastBoard follows the event's new count of 28 even though only 24 hands exist.
    EXPECT_EQ(context.lastBoard, 28);
}

TEST_F(PrepareEventTest, TakesStylesAndCardSettingsFromConfig) {
    // Changes every setting the context takes from Config, so each expectation below shows that
    // the value was read and not defaulted.
    Config config = store().config().fetchOrCreate().value();
    config.traveller = "C";
    config.handRecord = "D";
    config.outputType = "B";
    config.showCards = "No";
    config.cardBacks = 7;
    config.cardType = "Bar Coded";
    ASSERT_TRUE(store().config().update(config).ok());

    ASSERT_TRUE(PrepareEvent(context, addEvent(1), &random).ok());
    EXPECT_EQ(context.travellerStyle, "C");
    EXPECT_EQ(context.handRecordStyle, "D");
    EXPECT_EQ(context.transferType, "B");
    // A showCards of "No" turns showBacks on, and the "Bar Coded" card type gives cardKind 1
    // rather than the default 2.
    EXPECT_TRUE(context.showBacks);
    EXPECT_EQ(context.backDesign, 7);
    EXPECT_EQ(context.cardKind, 1);
}

TEST_F(PrepareEventTest, NoBoardsNoEventAndTooManyBoards) {
    // Zero boards succeeds with no hands and no first board.
    auto empty = PrepareEvent(context, addEvent(0, "No boards"), &random);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value().handCount, 0);
    EXPECT_FALSE(empty.value().firstBoard);

    // 77 is not an event in this store, so preparing it fails.
    EXPECT_FALSE(PrepareEvent(context, 77, &random).ok());

    const auto big = addEvent(1200, "Big");
    auto refused = PrepareEvent(context, big, &random);
    ASSERT_FALSE(refused.ok());
    // 1200 boards is refused with a message that names 999, and no hand may be stored for that
    // event.
    EXPECT_NE(refused.error().text.find("999"), std::string::npos);
    EXPECT_EQ(store().hands().countOfEvent(big), 0);
}

TEST_F(PrepareEventTest, DealsWithTheCryptographicSourceByDefault) {
    const auto event = addEvent(3);
    // No random source is passed, yet three hands are dealt and exactly one Config record exists
    // afterwards.
    auto prepared = PrepareEvent(context, event);
    ASSERT_TRUE(prepared.ok()) << prepared.error().text;
    EXPECT_EQ(prepared.value().handCount, 3);
    EXPECT_EQ(store().config().count(), 1);
}

}  // namespace
}  // namespace tarvo
