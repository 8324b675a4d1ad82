#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace tarvo::ui {

namespace {
DialogSeam* activeSeam = nullptr;
}

DialogSeam::DialogSeam() {
    activeSeam = this;
}

DialogSeam::~DialogSeam() {
    if (activeSeam == this)
        activeSeam = nullptr;
}

std::optional<QString> DialogSeam::takePath(const QString& what, const QString& folder) {
    seen_.push_back(what);
    lastFolder_ = folder;
    if (paths_.empty())
        return std::nullopt;
    auto path = paths_.front();
    paths_.pop_front();
    return path;
}

int runModal(QDialog& dialog) {
    if (!activeSeam)
        return dialog.exec();
    activeSeam->seen_.push_back(dialog.objectName());
    if (activeSeam->handlers_.empty())
        return QDialog::Rejected;
    DialogSeam::Handler handler = std::move(activeSeam->handlers_.front());
    activeSeam->handlers_.pop_front();
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

std::optional<QString> chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filters) {
    if (activeSeam)
        return activeSeam->takePath(QStringLiteral("file:") + title, folder);
    const QString path = QFileDialog::getOpenFileName(parent, title, folder, filters);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title, const QString& path,
                                      const QString& filters) {
    if (activeSeam)
        return activeSeam->takePath(QStringLiteral("save:") + title, path);
    const QString chosen = QFileDialog::getSaveFileName(parent, title, path, filters);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    if (activeSeam)
        return activeSeam->takePath(QStringLiteral("folder:") + title, folder);
    const QString path = QFileDialog::getExistingDirectory(parent, title, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace tarvo::ui
