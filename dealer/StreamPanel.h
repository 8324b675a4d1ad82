#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "dealer/OperatorPanel.h"
#include "dealer/PortReports.h"

namespace tarvo {

// The operator panel of the command line: one line per status, summary or counter change; a
// box as its title, its text and numbered buttons, answered by a number read from `in` (end of
// input answers the default button).
class StreamPanel : public OperatorPanel, public PortReports {
  public:
    StreamPanel(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    void statusChanged(const std::string& text) override;
    void summaryChanged(const std::string& text) override;
    void counterChanged(Seat seat, int value) override;
    void boardShown(int number) override;
    void boardEnded(int number, bool dealt) override;
    int ask(const DialogRequest& dialog) override;
    void errorBox(const std::string& title, const std::string& text) override;
    void diagnosticStop(const std::string& text) override;

    const std::vector<int>& failedBoards() const { return failed_; }
    int dealtCount() const { return dealt_; }

    // A button's label without its key mark ("&Retry" is "Retry").
    static std::string label(const std::string& button);

  private:
    std::istream& in_;
    std::ostream& out_;
    std::vector<int> failed_;
    int dealt_ = 0;
};

}  // namespace tarvo
