#pragma once

#include <memory>

class QGuiApplication;

namespace tarvo::reports {

// Fonts and painting need a GUI application object. A command run without one gets an
// off-screen one for as long as this lives; inside the windowed program it does nothing.
class PaintingSession {
  public:
    PaintingSession();
    ~PaintingSession();
    PaintingSession(const PaintingSession&) = delete;
    PaintingSession& operator=(const PaintingSession&) = delete;

  private:
    int argc_ = 3;
    char* argv_[4];
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace tarvo::reports
