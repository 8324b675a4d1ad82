// Built into the test variant of the library only: every picker window follows the steps of
// KALENDO_TEST_PRESS, so programs in other languages can drive it.
#include "AutoPress.h"
#include "PickerCall.h"

namespace {

const bool installed = [] {
    kalendo::setPickerWindowHook(&kalendo::AutoPress::attachFromEnvironment);
    return true;
}();

}  // namespace
