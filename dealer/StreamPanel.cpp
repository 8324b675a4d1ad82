#include "dealer/StreamPanel.h"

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
    out_ << "Status: " << text << '\n';
}

void StreamPanel::summaryChanged(const std::string& text) {
    out_ << "Summary: " << text << '\n';
}

void StreamPanel::counterChanged(Seat seat, int value) {
    out_ << seatName(seat) << ": " << value << '\n';
}

void StreamPanel::boardShown(int number) {
    out_ << "Board " << number << '\n';
}

void StreamPanel::boardEnded(int number, bool dealt) {
    if (dealt) {
        ++dealt_;
    } else {
        failed_.push_back(number);
    }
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

int StreamPanel::ask(const DialogRequest& dialog) {
    out_ << "== " << dialog.title << " ==\n" << lines(dialog.text) << '\n';
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
        out_ << "  " << i + 1 << ". " << label(dialog.buttons[i]) << '\n';
    }
    while (true) {
        out_ << "Answer [" << dialog.defaultButton << "]: " << std::flush;
        std::string answer;
        if (!std::getline(in_, answer)) {
            out_ << dialog.defaultButton << '\n';
            return dialog.defaultButton;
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
             << ", or 0 to close the box.\n";
    }
}

void StreamPanel::errorBox(const std::string& title, const std::string& text) {
    out_ << "== " << title << " ==\n" << lines(text) << '\n';
}

void StreamPanel::diagnosticStop(const std::string& text) {
    out_ << "Stop: " << text << '\n';
}

}  // namespace tarvo
