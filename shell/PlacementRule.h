#pragma once

#include <optional>

#include "shell/Preferences.h"

namespace tarvo {

// What a remembered placement means when a window opens: nothing is remembered until a size
// was saved, and a window is brought back inside the area it is shown in (a screen that got
// smaller, an entry edited by hand) so that its title bar can always be reached.
class PlacementRule {
  public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The placement to apply, or nothing when none is remembered.
    static std::optional<WindowPlacement> restored(const WindowPlacement& stored, const Area& area);
};

}  // namespace tarvo
