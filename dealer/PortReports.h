#pragma once

#include <string>

namespace tarvo {

// Where the serial layer's reports go: error boxes (title "Error") and, in "/PCMCIA" mode,
// diagnostic stops. The window shows them as boxes; the command line prints them.
class PortReports {
  public:
    virtual ~PortReports() = default;
    virtual void errorBox(const std::string& title, const std::string& text) = 0;
    virtual void diagnosticStop(const std::string& text) = 0;
};

}  // namespace tarvo
