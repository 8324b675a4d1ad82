#include "ui/HelpLauncher.h"

#include <QUrl>

#include "ui/HelpManual.h"
#include "ui/HelpWindow.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {

HelpLauncher::HelpLauncher(const QString& collection, const QString& workFolder)
    : manual_(std::make_unique<HelpManual>(collection, workFolder)) {}

HelpLauncher::~HelpLauncher() {
    // The window shows the engine's own widgets: it goes before the engine.
    delete window_;
}

void HelpLauncher::show(const QStringList& keywords, QWidget* from) {
    const QUrl page = manual_->topic(keywords);
    open(page.isValid() ? page : manual_->start(), from);
}

void HelpLauncher::contents(QWidget* from) {
    open(manual_->start(), from);
}

void HelpLauncher::open(const QUrl& page, QWidget* from) {
    if (!manual_->ready()) {
        MessageBox::show(from, "Help", manual_->errorText().toStdString(),
                         Message::Icon::Information);
        return;
    }
    if (!window_)
        window_ = new HelpWindow(*manual_);
    window_->showTopic(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace tarvo::ui
