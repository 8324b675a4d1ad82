#pragma once

class QWidget;

namespace tarvo::ui {

// A box or form that belongs to `window` runs its own event loop, with the window's code on the
// stack below it: the window must not go until that loop has returned. Rejects every such
// dialog that is open, so its loop returns; true when there was one (the caller closes later).
bool rejectOpenDialogs(QWidget* window);

}  // namespace tarvo::ui
