#pragma once

#include <functional>

class QWidget;

namespace tarvo {

// The windows of other areas that the frame's menus and toolbar open, handed in by whoever
// builds the program so that the frame depends on none of them. Each makes its window with the
// frame as parent: a plain widget becomes a child window of the frame, a dialog is shown as
// one. An empty function leaves its command disabled.
struct FrameWindows {
    using Open = std::function<QWidget*(QWidget* frame)>;
    Open browseEvents;      // "Select Event", toolbar "Events"
    Open browseCategories;  // "&Categories"
    Open labelLayouts;      // "&Labels", toolbar "Label SetUp"
    // "&Help", "&Contents": the manual at its start.
    std::function<void(QWidget* frame)> helpContents;
};

}  // namespace tarvo
