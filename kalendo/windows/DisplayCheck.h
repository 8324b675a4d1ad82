#pragma once

namespace kalendo {

// Whether a Qt application made now could show windows: the platform named by QT_QPA_PLATFORM
// (or the system's default, X11 or Wayland) has a display to talk to. Qt ends the process when
// it finds none, so a program without Qt of its own asks first.
bool displayAvailable();

}  // namespace kalendo
