#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/HandGenerator.h"
#include "hands/RandomSource.h"
#include "reports/windows/AnalyseEventWindow.h"
#include "shell/AppContext.h"
#include "tests/support/TempFolder.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"

namespace tarvo {
namespace {

class Counting : public RandomSource {
  public:
    std::uint32_t uniform(std::uint32_t low, std::uint32_t high) override {
        return low + (++n_ * 2654435761u) % (high - low + 1);
    }

  private:
    std::uint32_t n_ = 0;
};

class AnalyseEventWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "report_windows_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        auto opened = Store::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(opened).value();
        Event event;
        event.category = 1;
        event.name = "Window";
        event.boards = 3;
        number = store->events().insert(event).value().event;
        Counting random;
        ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(number).ok());
    }

    testing::TempFolder folder;
    AppContext context{AppPaths::forDataFolder(folder.path())};
    std::unique_ptr<Store> store;
    std::int32_t number = 0;
    ui::MessageBoxSeam boxes;
};

TEST_F(AnalyseEventWindowTest, SolvesOnAWorkerAndStoresEveryBoard) {
    bool progressShown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            progressShown |= qobject_cast<ui::ProgressWindow*>(widget) && widget->isVisible();
    });
    EXPECT_TRUE(reports::analyseEvent(context, nullptr, number));
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(DoubleDummyAnalyser::storedResults(*store, number).size(), 3u);
}

TEST_F(AnalyseEventWindowTest, ACancelBeforeTheFirstBatchStoresNothingAndSaysSo) {
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<ui::ProgressWindow*>(widget))
                for (QPushButton* button : progress->findChildren<QPushButton*>())
                    if (button->text() == "&Cancel")
                        button->click();
    });
    EXPECT_FALSE(reports::analyseEvent(context, nullptr, number));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The analysis was cancelled; the boards solved so far are kept.");
    EXPECT_TRUE(store->analysis().ofEvent(number).empty());
}

TEST_F(AnalyseEventWindowTest, AMissingEventIsReported) {
    EXPECT_FALSE(reports::analyseEvent(context, nullptr, 99));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Event 99 does not exist.");
}

}  // namespace
}  // namespace tarvo
