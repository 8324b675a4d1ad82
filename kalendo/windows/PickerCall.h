#pragma once

#include <cstdint>
#include <string_view>

#include "PickerRequest.h"

class QWidget;

namespace kalendo {

// Shows the picker window of the request modally and returns what the user chose. Uses the
// caller's QApplication (a call from another thread waits while the application's thread shows
// the window) or, when the caller has none, one made for the call. Qt's widgets live on one
// thread for the life of the process, so the first thread that gets an application from the
// library keeps the picker: a call from any other thread is refused (OtherThread), as is a call
// without a display (NoDisplay), which would otherwise end the process.
PickerOutcome runPicker(const PickerRequest& request);

// Called with every picker window before it is shown; the test build of the library drives the
// windows through it.
using PickerWindowHook = void (*)(QWidget* window);
void setPickerWindowHook(PickerWindowHook hook);

// The date a picker opens on: today for a text field; for a date field its day number, or a
// date in the locale's short form or day first, with 0 or anything else meaning today.
std::int32_t startingDate(std::string_view text, bool returnsText, std::int32_t today);

}  // namespace kalendo
