#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dealer/OperatorPanel.h"
#include "dealer/PortReports.h"

namespace tarvo::test {

// Keeps what a driver shows; answers boxes from a queue, then with the default button.
class RecordingPanel : public OperatorPanel, public PortReports {
  public:
    void statusChanged(const std::string& text) override { statuses.push_back(text); }
    void summaryChanged(const std::string& text) override { summaries.push_back(text); }
    void counterChanged(Seat, int) override { ++counterChanges; }
    void boardShown(int number) override { shown.push_back(number); }
    void boardEnded(int number, bool dealt) override {
        (dealt ? dealtBoards : failedBoards).push_back(number);
    }
    int ask(const DialogRequest& dialog) override {
        dialogs.push_back(dialog);
        if (answers.empty())
            return dialog.defaultButton;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void errorBox(const std::string& title, const std::string& text) override {
        boxes.push_back(title + ": " + text);
    }
    void diagnosticStop(const std::string& text) override { stops.push_back(text); }

    std::vector<std::string> statuses, summaries, boxes, stops;
    std::vector<DialogRequest> dialogs;
    std::vector<int> shown, dealtBoards, failedBoards;
    std::deque<int> answers;
    int counterChanges = 0;
};

}  // namespace tarvo::test
