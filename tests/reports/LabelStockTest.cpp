#include <gtest/gtest.h>

#include "data/Store.h"
#include "reports/LabelReport.h"
#include "reports/LabelStock.h"
#include "tests/support/TempFolder.h"

namespace tarvo::reports {
namespace {

Decimal mm(double value) {
    return Decimal(static_cast<std::int64_t>(value * 100 + 0.5), 2);
}

LabelLayout stock(std::int32_t id, double labelWidth, double labelHeight, int font) {
    LabelLayout layout;
    layout.id = id;
    layout.labelType = "Test";
    layout.pageWidth = mm(200);
    layout.pageHeight = mm(270);
    layout.labelWidth = mm(labelWidth);
    layout.labelHeight = mm(labelHeight);
    layout.topMargin = mm(12);
    layout.leftMargin = mm(5);
    layout.fontSize = static_cast<std::uint8_t>(font);
    return layout;
}

TEST(LabelStock, StocksWhereNoLabelFitsAreRefused) {
    const LabelStock good{210, 297, 94, 74, 5, 22, 12};
    EXPECT_TRUE(good.refusal().isEmpty());
    for (const LabelStock& bad :
         {LabelStock{210, 297, 0, 74, 5, 22, 12}, LabelStock{210, 297, 94, 0, 5, 22, 12},
          LabelStock{210, 297, -4, 74, 5, 22, 12}, LabelStock{90, 297, 94, 74, 5, 22, 12},
          LabelStock{210, 70, 94, 74, 5, 22, 12}, LabelStock{0, 0, 94, 74, 5, 22, 12}}) {
        EXPECT_FALSE(bad.refusal().isEmpty());
        EXPECT_THROW(LabelReport::layout(bad), std::invalid_argument);
    }
    const LabelStock narrow{90, 297, 94, 74, 5, 22, 12};
    EXPECT_TRUE(narrow.refusal().contains("larger than"));
}

class LabelDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = Store::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(opened).value();
    }
    testing::TempFolder folder;
    std::unique_ptr<Store> store;
};

TEST_F(LabelDefaultsTest, FirstChoiceTakesStockOneTurningFontZeroToTen) {
    ASSERT_TRUE(store->labels().insert(stock(0, 70, 40, 0)).ok());
    Config before = store->config().fetchOrCreate().value();
    before.repHeader = "Kept heading";
    ASSERT_TRUE(store->config().update(before).ok());
    const auto chosen = LabelDefaults::ensureChosen(*store);
    ASSERT_TRUE(chosen.ok());
    const Config& after = chosen.value();
    EXPECT_EQ(after.labelWidth.toDouble(), 70);
    EXPECT_EQ(after.labelPageHeight.toDouble(), 270);
    EXPECT_EQ(after.labelLeftMargin.toDouble(), 5);
    EXPECT_EQ(after.labelFont, 10);
    EXPECT_EQ(after.repHeader, "Kept heading");
    // Chosen once: a later change of stock 1 is not taken until set as default.
    ASSERT_TRUE(store->labels().update(stock(1, 50, 40, 8)).ok());
    EXPECT_EQ(LabelDefaults::ensureChosen(*store).value().labelWidth.toDouble(), 70);
}

TEST_F(LabelDefaultsTest, WithoutStockOneTheBuiltInFourByTwoIsUsed) {
    const Config after = LabelDefaults::ensureChosen(*store).value();
    const LabelStock inForce = LabelStock::fromConfig(after);
    EXPECT_EQ(inForce.across(), 2);
    EXPECT_EQ(inForce.down(), 4);
    EXPECT_EQ(inForce.leftMargin, 22);
    EXPECT_EQ(inForce.fontSize, 12);
}

TEST_F(LabelDefaultsTest, SetAsDefaultKeepsFontZeroAndOnlyTheSevenFields) {
    Config other = store->config().fetchOrCreate().value();
    other.traveller = "B";
    other.repFoot2 = "Written elsewhere";
    ASSERT_TRUE(store->config().update(other).ok());
    ASSERT_TRUE(LabelDefaults::apply(*store, stock(3, 60, 30, 0)).ok());
    const Config after = store->config().fetch().value();
    EXPECT_EQ(after.labelFont, 0);
    EXPECT_EQ(after.labelHeight.toDouble(), 30);
    EXPECT_EQ(after.traveller, "B");
    EXPECT_EQ(after.repFoot2, "Written elsewhere");
    EXPECT_EQ(LabelStock::fromConfig(after).printPoints(), 10);
}

}  // namespace
}  // namespace tarvo::reports
