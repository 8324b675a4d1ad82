#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "dealer/OperatorPanel.h"
#include "dealer/PortReports.h"

namespace tarvo {

class OperatorInput;

// The operator panel of the command line: one line per status, summary or counter change,
// each flushed at once (also into a pipe); a box as its title, its text and numbered buttons,
// answered by a number read from `in` or from the operator's keyboard. When the input has
// ended, a board's first box takes its default button and any later box of that board gets
// kNobodyAnswers, so that a fault the machine repeats cannot loop for ever. Ctrl+C at a
// prompt closes the box without a button (the driver then sees the interrupt).
class StreamPanel : public OperatorPanel, public PortReports {
  public:
    StreamPanel(std::istream& in, std::ostream& out) : in_(&in), out_(out) {}
    StreamPanel(OperatorInput& keys, std::ostream& out) : keys_(&keys), out_(out) {}

    void statusChanged(const std::string& text) override;
    void summaryChanged(const std::string& text) override;
    void counterChanged(Seat seat, int value) override;
    void boardShown(int number) override;
    void boardEnded(int number, bool dealt) override;
    void boardRecorded(const BoardEnded& ended) override;
    // Called with every board's end, e.g. to log it.
    void onBoardRecorded(std::function<void(const BoardEnded&)> recorder) {
        recorder_ = std::move(recorder);
    }
    int ask(const DialogRequest& dialog) override;
    void errorBox(const std::string& title, const std::string& text) override;
    void diagnosticStop(const std::string& text) override;

    const std::vector<int>& failedBoards() const { return failed_; }
    int dealtCount() const { return dealt_; }

    // A button's label without its key mark ("&Retry" is "Retry").
    static std::string label(const std::string& button);

  private:
    enum class Answer { Line, End, Interrupted };
    Answer readAnswer(std::string& answer);
    int answerAtEnd(const DialogRequest& dialog);

    std::istream* in_ = nullptr;
    OperatorInput* keys_ = nullptr;
    std::ostream& out_;
    bool defaultTaken_ = false;  // on this board, after the input ended
    std::vector<int> failed_;
    int dealt_ = 0;
    std::function<void(const BoardEnded&)> recorder_;
};

}  // namespace tarvo
