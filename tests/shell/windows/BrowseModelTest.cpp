#include <QSignalSpy>
#include <QTest>

#include "shell/windows/EventColumns.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "ui/BrowseTable.h"

namespace tarvo {
namespace {

class BrowseModelTest : public testing::WindowTest {
  protected:
    void addMany(int count) {
        auto transaction = store().transaction();
        for (int i = 0; i < count; ++i)
            addEvent("Event " + std::to_string(10000 + i), 1, 80000 + i);
        ASSERT_TRUE(transaction.commit().ok());
    }
};

TEST_F(BrowseModelTest, ALongListShowsItsRowsInBatchesAsTheViewAsks) {
    addMany(600);
    std::unique_ptr<EventModel> model(makeEventsByName(store(), nullptr));
    EXPECT_EQ(model->total(), 600);
    EXPECT_EQ(model->rowCount(), ui::BrowseModel::kBatch);
    EXPECT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 2 * ui::BrowseModel::kBatch);
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 600);
    EXPECT_FALSE(model->canFetchMore({}));
    // The locator reaches rows not shown yet, and shows them.
    std::unique_ptr<EventModel> fresh(makeEventsByName(store(), nullptr));
    EXPECT_EQ(fresh->locate("event 10550"), 550);
    EXPECT_EQ(fresh->rowCount(), 551);
    EXPECT_EQ(fresh->locate("zzz"), 599);  // past the end: the last row
}

TEST_F(BrowseModelTest, AStoreChangeReadsTheListAgainOnceAndKeepsTheHighlightedRecord) {
    addEvent("Bravo", 1);
    const Event charlie = addEvent("Charlie", 1);
    ui::BrowseTable table;
    auto* model = makeEventsByName(store(), &table);
    table.setBrowseModel(model);
    table.highlightKey(charlie.event);
    QSignalSpy refreshed(model, &ui::BrowseModel::refreshed);

    addEvent("Alpha", 1);  // goes before the highlighted one
    addEvent("Delta", 1);
    EXPECT_EQ(model->rowCount(), 2);  // not yet: once per turn of the event loop
    QApplication::processEvents();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(table.highlightedKey(), charlie.event);
    EXPECT_EQ(table.highlightedRow(), 2);

    // The highlighted record gone: the same place in the list stays highlighted.
    ASSERT_TRUE(store().events().remove(charlie.event).ok());
    QApplication::processEvents();
    EXPECT_EQ(model->record(table.highlightedRow()).name, "Delta");

    // Changes to files the list does not show do not read it again.
    ASSERT_TRUE(store().categories().insert(Category{0, "Other"}).ok());
    QApplication::processEvents();
    EXPECT_EQ(refreshed.count(), 2);
}

TEST_F(BrowseModelTest, AModelThatIsGoneHearsNothingMore) {
    {
        std::unique_ptr<EventModel> model(makeEventsByName(store(), nullptr));
        addEvent("Heard", 1);
    }
    addEvent("After", 1);  // would reach a deleted model were it still listening
    QApplication::processEvents();
    EXPECT_EQ(store().events().count(), 2);
}

TEST_F(BrowseModelTest, TheDateLocatorGoesToTheFirstEventOnOrAfterTheTypedDate) {
    addEvent("March", 1, DayNumber::fromDate(2026, 3, 2));
    addEvent("January", 1, DayNumber::fromDate(2026, 1, 5));
    addEvent("May", 1, DayNumber::fromDate(2026, 5, 4));
    ui::BrowseTable table;
    table.setBrowseModel(makeEventsByDate(store(), 1, &table));
    QTest::keyClicks(&table, "01/03/2026");
    auto* model = static_cast<EventModel*>(table.browseModel());
    EXPECT_EQ(model->record(table.highlightedRow()).name, "March");
    EXPECT_EQ(table.locatorText(), "01/03/2026");
}

}  // namespace
}  // namespace tarvo
