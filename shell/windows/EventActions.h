#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace tarvo {

// What the event browser's action buttons open, handed in by whoever builds the frame so the
// browser does not depend on every window. Each runs after PrepareEvent on the highlighted
// event. An empty function leaves its button disabled.
struct EventActions {
    using Action = std::function<void(QWidget* parent, std::int32_t event)>;
    Action viewAndDeal;  // "View && &Deal"
    Action handRecord;   // "Hand &Record"
    Action travellers;   // "&Travelers"
    Action statistics;   // "&Statistics"
    Action labels;       // "Labels"
    Action analyse;      // double-dummy analysis
};

}  // namespace tarvo
