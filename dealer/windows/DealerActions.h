#pragma once

#include <cstdint>

class QWidget;

namespace tarvo {

class AppContext;

// Opens "View & Deal Hands" for `event`, which PrepareEvent has just made the current event.
// The window deletes itself when it closes.
void openViewHands(AppContext& context, QWidget* parent, std::int32_t event);

}  // namespace tarvo
