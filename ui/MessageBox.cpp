#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tarvo::ui {

namespace {

MessageBoxSeam* activeSeam = nullptr;

QMessageBox::Icon toQt(Message::Icon icon) {
    switch (icon) {
        case Message::Icon::Information:
            return QMessageBox::Information;
        case Message::Icon::Question:
            return QMessageBox::Question;
        case Message::Icon::Warning:
            return QMessageBox::Warning;
        case Message::Icon::Critical:
            return QMessageBox::Critical;
        case Message::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QString withoutAmpersand(const std::string& caption) {
    return QString::fromStdString(caption).remove('&');
}

}  // namespace

std::vector<std::string> Message::buttonCaptions() const {
    std::vector<std::string> captions;
    if (buttons.empty())
        return {"&OK"};
    std::string::size_type start = 0;
    while (true) {
        auto bar = buttons.find('|', start);
        captions.push_back(buttons.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return captions;
}

std::string Message::displayText() const {
    std::string out = text;
    for (char& c : out)
        if (c == '|')
            c = '\n';
    return out;
}

MessageBoxSeam::MessageBoxSeam() {
    activeSeam = this;
}
MessageBoxSeam::~MessageBoxSeam() {
    if (activeSeam == this)
        activeSeam = nullptr;
}

bool MessageBoxSeam::saw(const std::string& title) const {
    for (const auto& message : shown_)
        if (message.title == title)
            return true;
    return false;
}

int MessageBoxSeam::take(const Message& message) {
    shown_.push_back(message);
    if (answers_.empty())
        return message.defaultButton;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer();
}

int MessageBox::show(QWidget* parent, const Message& message) {
    if (activeSeam)
        return activeSeam->take(message);

    // On the heap and watched: the box runs its own loop, in which its parent may be deleted
    // (and the box with it) when the program is closed meanwhile.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(QString::fromStdString(message.title));
    box->setText(QString::fromStdString(message.displayText()));
    box->setIcon(toQt(message.icon));
    box->setAccessibleName(QString::fromStdString(message.title));
    const auto captions = message.buttonCaptions();
    std::vector<QPushButton*> pushButtons;
    for (const auto& caption : captions) {
        auto* button = box->addButton(QString::fromStdString(caption), QMessageBox::AcceptRole);
        button->setAccessibleName(withoutAmpersand(caption));
        pushButtons.push_back(button);
    }
    const int defaultIndex =
        message.defaultButton >= 1 && message.defaultButton <= static_cast<int>(captions.size())
            ? message.defaultButton - 1
            : 0;
    box->setDefaultButton(pushButtons[defaultIndex]);
    box->setEscapeButton(pushButtons[defaultIndex]);
    box->exec();
    if (!box)
        return defaultIndex + 1;
    int answer = defaultIndex + 1;
    for (std::size_t i = 0; i < pushButtons.size(); ++i)
        if (box->clickedButton() == pushButtons[i])
            answer = static_cast<int>(i) + 1;
    delete box;
    return answer;
}

int MessageBox::show(QWidget* parent, const std::string& title, const std::string& text,
                     Message::Icon icon, const std::string& buttons, int defaultButton) {
    return show(parent, Message{title, text, icon, buttons, defaultButton});
}

}  // namespace tarvo::ui
