// A Qt caller's own application runs the picker, also when the call comes from another
// thread; and the date a picker opens on.
#include <QApplication>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "PickerCall.h"
#include "WindowFixture.h"

namespace kalendo {
namespace {

using namespace test;

class PickerCall : public WindowFixture {
  protected:
    void TearDown() override { unsetenv("KALENDO_TEST_PRESS"); }
};

TEST_F(PickerCall, UsesTheCallersApplication) {
    QCoreApplication* before = QCoreApplication::instance();
    setenv("KALENDO_TEST_PRESS", "Next Month;Paste and exit", 1);
    const PickerOutcome outcome = runPicker(request(1, toDay(2024, 5, 15)));
    EXPECT_EQ(outcome.day, toDay(2024, 6, 15));
    EXPECT_EQ(outcome.mode, PasteMode::Replace);
    EXPECT_EQ(QCoreApplication::instance(), before);
}

TEST_F(PickerCall, ACallFromAnotherThreadRunsOnTheApplicationsThread) {
    setenv("KALENDO_TEST_PRESS", "key:Ctrl+PgDown;key:Return", 1);
    const PickerRequest r = request(9, toDay(2024, 5, 15));
    PickerOutcome outcome;
    std::atomic<bool> done = false;
    std::thread caller([&] {
        outcome = runPicker(r);
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    caller.join();
    EXPECT_EQ(outcome.day, toDay(2025, 5, 15));
    EXPECT_EQ(outcome.mode, PasteMode::Replace);
}

TEST_F(PickerCall, NoWindowForOtherStylesAndTheRangeIsKept) {
    PickerRequest r = request(11, toDay(2024, 5, 15));
    r.range.from = 1234;
    r.range.text = "kept";
    const PickerOutcome outcome = runPicker(r);
    EXPECT_EQ(outcome.mode, PasteMode::None);
    EXPECT_EQ(outcome.range.from, 1234);
    EXPECT_EQ(outcome.range.text, "kept");
}

TEST(StartingDate, DateFieldsOpenOnTheirDateTextFieldsOnToday) {
    const std::int32_t today = toDay(2026, 12, 7);
    EXPECT_EQ(startingDate("81234", false, today), 81234);
    EXPECT_EQ(startingDate("  81234  ", false, today), 81234);
    EXPECT_EQ(startingDate("0", false, today), today);
    EXPECT_EQ(startingDate("", false, today), today);
    EXPECT_EQ(startingDate("81234", true, today), today);
    EXPECT_EQ(startingDate("24/02/2025", false, today), toDay(2025, 2, 24));
    EXPECT_EQ(startingDate("next week", false, today), today);
    EXPECT_EQ(startingDate("-5", false, today), today);
}

}  // namespace
}  // namespace kalendo
