#include "ui/HelpLauncher.h"

#include <QApplication>
#include <QUrl>
#include <QWindow>

#include "ui/HelpManual.h"
#include "ui/HelpWindow.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {

HelpLauncher::HelpLauncher(const QString& collection, const QString& workFolder)
    : collection_(collection), workFolder_(workFolder) {}

HelpLauncher::~HelpLauncher() {
    // The window shows the engine's own widgets: it goes before the engine.
    delete window_;
}

const HelpManual& HelpLauncher::manual() {
    if (!manual_)
        manual_ = std::make_unique<HelpManual>(collection_, workFolder_);
    return *manual_;
}

HelpWindow* HelpLauncher::window() const {
    return window_;
}

void HelpLauncher::show(const QStringList& keywords, QWidget* from) {
    const QUrl page = manual().topic(keywords);
    open(page.isValid() ? page : manual_->start(), from);
}

void HelpLauncher::contents(QWidget* from) {
    open(manual().start(), from);
}

void HelpLauncher::open(const QUrl& page, QWidget* from) {
    if (!manual_->ready()) {
        MessageBox::show(from, "Help", manual_->errorText().toStdString(),
                         Message::Icon::Information);
        return;
    }
    if (!window_)
        window_ = new HelpWindow(*manual_);
    // Opened from a modal form, the manual must still take the mouse and keys: a window that
    // stands over the form is not blocked by it.
    window_->winId();
    QWidget* modal = QApplication::activeModalWidget();
    window_->windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
    window_->showTopic(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace tarvo::ui
