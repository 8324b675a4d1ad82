#pragma once

#include "shell/windows/FrameWindows.h"

namespace tarvo {

class AppContext;
namespace ui {
class DatePicker;
}

// Which window each command of the frame opens, and what the event browser's action buttons
// run: the composition of the program's windows. `picker` may be null.
FrameWindows desktopWindows(AppContext& context, ui::DatePicker* picker);

}  // namespace tarvo
