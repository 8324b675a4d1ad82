#include "app/desktop/DesktopWindows.h"

namespace tarvo {

FrameWindows desktopWindows(AppContext&) {
    FrameWindows windows;
    // The event browser, the category list and the label layouts are wired here as their
    // windows join the program; until then their commands stay disabled.
    return windows;
}

}  // namespace tarvo
