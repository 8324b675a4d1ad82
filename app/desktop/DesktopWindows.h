#pragma once

#include "shell/windows/FrameWindows.h"

namespace tarvo {

class AppContext;

// Which window each command of the frame opens: the composition of the program's windows.
FrameWindows desktopWindows(AppContext& context);

}  // namespace tarvo
