#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tarvo::ui {

// The operator message box: a title, a text in which "|" starts a new line, an icon, buttons
// written as one text with "|" between them and "&" before a key letter, and the number of the
// default button. The result is the number of the button pressed (1-based); closing the box
// without a button gives the default button.
struct Message {
    enum class Icon { None, Information, Question, Warning, Critical };

    std::string title;
    std::string text;
    Icon icon = Icon::None;
    std::string buttons;  // "" gives one "&OK" button
    int defaultButton = 1;

    std::vector<std::string> buttonCaptions() const;  // split at "|", "&" kept
    std::string displayText() const;                  // "|" turned into line breaks
};

// Stands in for the real boxes while it lives: every box is recorded and answered from the
// queue (the default button when the queue is empty). Tests create one; nothing else does.
class MessageBoxSeam {
  public:
    MessageBoxSeam();
    ~MessageBoxSeam();
    MessageBoxSeam(const MessageBoxSeam&) = delete;
    MessageBoxSeam& operator=(const MessageBoxSeam&) = delete;

    void answer(int button) {
        answers_.push_back([button] { return button; });
    }
    // The next box is answered by `answer`, run while the box stands open (its caller waiting).
    void answerWith(std::function<int()> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<Message>& shown() const { return shown_; }
    bool saw(const std::string& title) const;

  private:
    friend class MessageBox;
    int take(const Message& message);

    std::deque<std::function<int()>> answers_;
    std::vector<Message> shown_;
};

class MessageBox {
  public:
    static int show(QWidget* parent, const Message& message);
    static int show(QWidget* parent, const std::string& title, const std::string& text,
                    Message::Icon icon = Message::Icon::None, const std::string& buttons = {},
                    int defaultButton = 1);
};

}  // namespace tarvo::ui
