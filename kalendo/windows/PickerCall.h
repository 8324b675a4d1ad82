#pragma once

#include <cstdint>
#include <string_view>

#include "PickerRequest.h"

namespace kalendo {

// Shows the picker window of the request modally and returns what the user chose. Uses the
// caller's QApplication (on its thread) or, when the caller has none, one made for the call.
PickerOutcome runPicker(const PickerRequest& request);

// The date a picker opens on: today for a text field; for a date field its day number, or a
// date in the locale's short form or day first, with 0 or anything else meaning today.
std::int32_t startingDate(std::string_view text, bool returnsText, std::int32_t today);

}  // namespace kalendo
