#pragma once

#include <cstdint>
#include <string>

#include "PasteText.h"

namespace kalendo {

class DateFunctions;
class LocaleForms;

// The range the picker's day clicks record; kept by the caller between calls.
struct RangeSelection {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::string text;
    std::int32_t limit = 0;    // 1 switches range mode on
    std::int32_t current = 1;  // 1 while the first date is awaited, 2 while the second is
};

// Where the picker window was last shown (top-left corner on the screen); 0, 0 for nowhere yet.
struct WindowPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One call of the picker window.
struct PickerRequest {
    int style = 1;           // 1..10
    std::string caption;     // window title
    std::string schemePath;  // the scheme file's full name
    std::int32_t schemeNumber = 0;
    bool returnsText = false;  // the insert buttons are offered for text fields only
    std::int32_t start = 0;    // the starting date
    std::int32_t today = 0;
    RangeSelection range;
    WindowPlace place;
    const DateFunctions* functions = nullptr;
    const LocaleForms* locale = nullptr;
};

// Why a picker call showed no window.
enum class PickerStatus : std::int32_t {
    Shown = 0,
    NoDisplay = 1,    // no display server for a window
    OtherThread = 2,  // the library's own application belongs to another thread
    NoWidgets = 3,    // the caller's Qt application cannot show widgets
};

struct PickerOutcome {
    PickerStatus status = PickerStatus::Shown;
    std::int32_t day = 0;
    PasteMode mode = PasteMode::None;
    RangeSelection range;
    WindowPlace place;
};

}  // namespace kalendo
