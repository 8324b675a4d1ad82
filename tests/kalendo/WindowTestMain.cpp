// The widget tests run in one QApplication (offscreen under ctest); picker windows follow
// KALENDO_TEST_PRESS as in the test build of the library.
#include <gtest/gtest.h>

#include <QApplication>

#include "AutoPress.h"
#include "PickerCall.h"

namespace {

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "kalendo_window_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        kalendo::setPickerWindowHook(&kalendo::AutoPress::attachFromEnvironment);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

  private:
    QApplication* app_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
