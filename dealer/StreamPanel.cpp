#include "dealer/StreamPanel.h"

#include "dealer/OperatorInput.h"
#include "hands/BoardConditions.h"

#include <istream>
#include <ostream>

namespace tarvo {

namespace {

std::string lines(std::string text) {
    for (char& c : text)
        if (c == '|')
            c = '\n';
    return text;
}

}  // namespace

void StreamPanel::statusChanged(const std::string& text) {
    out_ << "Status: " << text << std::endl;
}

void StreamPanel::summaryChanged(const std::string& text) {
    out_ << "Summary: " << text << std::endl;
}

void StreamPanel::counterChanged(Seat seat, int value) {
    out_ << seatName(seat) << ": " << value << std::endl;
}

void StreamPanel::boardShown(int number) {
    out_ << "Board " << number << std::endl;
}

void StreamPanel::boardEnded(int number, bool dealt) {
    defaultTaken_ = false;
    if (dealt) {
        ++dealt_;
    } else {
        failed_.push_back(number);
    }
}

void StreamPanel::boardRecorded(const BoardEnded& ended) {
    if (recorder_)
        recorder_(ended);
}

std::string StreamPanel::label(const std::string& button) {
    std::string text;
    for (std::size_t i = 0; i < button.size(); ++i) {
        if (button[i] == '&' && i + 1 < button.size() && button[i + 1] == '&') {
            text += '&';
            ++i;
        } else if (button[i] != '&') {
            text += button[i];
        }
    }
    return text;
}

StreamPanel::Answer StreamPanel::readAnswer(std::string& answer) {
    if (keys_) {
        switch (keys_->readLine(answer)) {
            case OperatorInput::Read::Line:
                return Answer::Line;
            case OperatorInput::Read::End:
                return Answer::End;
            case OperatorInput::Read::Interrupted:
                return Answer::Interrupted;
        }
    }
    return std::getline(*in_, answer) ? Answer::Line : Answer::End;
}

int StreamPanel::answerAtEnd(const DialogRequest& dialog) {
    if (defaultTaken_) {
        out_ << "(no answer: the input has ended)" << std::endl;
        return kNobodyAnswers;
    }
    defaultTaken_ = true;
    out_ << dialog.defaultButton << std::endl;
    return dialog.defaultButton;
}

int StreamPanel::ask(const DialogRequest& dialog) {
    out_ << "== " << dialog.title << " ==\n" << lines(dialog.text) << '\n';
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
        out_ << "  " << i + 1 << ". " << label(dialog.buttons[i]) << '\n';
    }
    while (true) {
        out_ << "Answer [" << dialog.defaultButton << "]: " << std::flush;
        std::string answer;
        switch (readAnswer(answer)) {
            case Answer::End:
                return answerAtEnd(dialog);
            case Answer::Interrupted:
                out_ << "(interrupted)" << std::endl;
                return 0;
            case Answer::Line:
                break;
        }
        if (answer.empty())
            return dialog.defaultButton;
        try {
            int button = std::stoi(answer);
            if (button >= 0 && button <= static_cast<int>(dialog.buttons.size()))
                return button;
        } catch (const std::exception&) {
        }
        out_ << "Type a button number from 1 to " << dialog.buttons.size()
             << ", or 0 to close the box." << std::endl;
    }
}

void StreamPanel::errorBox(const std::string& title, const std::string& text) {
    out_ << "== " << title << " ==\n" << lines(text) << std::endl;
}

void StreamPanel::diagnosticStop(const std::string& text) {
    out_ << "Stop: " << text << std::endl;
}

}  // namespace tarvo
