#include "shell/PlacementRule.h"

#include <algorithm>

namespace tarvo {

namespace {
constexpr int kSmallest = 80;
}

std::optional<WindowPlacement> PlacementRule::restored(const WindowPlacement& stored,
                                                       const Area& area) {
    if (stored.width <= 0 || stored.height <= 0)
        return stored.maximize ? std::optional<WindowPlacement>(stored) : std::nullopt;
    WindowPlacement p = stored;
    if (area.width <= 0 || area.height <= 0)
        return p;
    p.width = std::clamp(p.width, kSmallest, std::max(kSmallest, area.width));
    p.height = std::clamp(p.height, kSmallest, std::max(kSmallest, area.height));
    p.x = std::clamp(p.x, area.x, area.x + std::max(0, area.width - p.width));
    p.y = std::clamp(p.y, area.y, area.y + std::max(0, area.height - p.height));
    return p;
}

}  // namespace tarvo
