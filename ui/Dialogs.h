#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

class QDialog;
class QWidget;

namespace tarvo::ui {

// Runs a dialog modally and gives its result (QDialog::Accepted or Rejected).
int runModal(QDialog& dialog);

// The platform's file-open dialog; nullopt when the operator cancels.
std::optional<QString> chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filters);
// The platform's file-save dialog, opening on `path`; nullopt when the operator cancels.
std::optional<QString> chooseSaveFile(QWidget* parent, const QString& title, const QString& path,
                                      const QString& filters);
// The platform's folder dialog; nullopt when the operator cancels.
std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& folder);

// Stands in for the modal dialogs and file dialogs while it lives: each dialog run is recorded
// (its object name, or "file:" / "save:" / "folder:" and the title) and answered from the queues. A dialog
// with no handler queued is cancelled. Tests create one; nothing else does.
class DialogSeam {
  public:
    using Handler = std::function<int(QDialog&)>;

    DialogSeam();
    ~DialogSeam();
    DialogSeam(const DialogSeam&) = delete;
    DialogSeam& operator=(const DialogSeam&) = delete;

    // The next modal dialog is handed to `handler`, whose return is the dialog's result.
    void handle(Handler handler) { handlers_.push_back(std::move(handler)); }
    // The next file or folder dialog picks `path` (nullopt: cancels).
    void answerPath(std::optional<QString> path) { paths_.push_back(std::move(path)); }

    const std::vector<QString>& seen() const { return seen_; }
    // The folder the last file or folder dialog opened on.
    const QString& lastFolder() const { return lastFolder_; }

  private:
    friend int runModal(QDialog&);
    friend std::optional<QString> chooseOpenFile(QWidget*, const QString&, const QString&,
                                                 const QString&);
    friend std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&,
                                                 const QString&);
    friend std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&);
    std::optional<QString> takePath(const QString& what, const QString& folder);

    std::deque<Handler> handlers_;
    std::deque<std::optional<QString>> paths_;
    std::vector<QString> seen_;
    QString lastFolder_;
};

}  // namespace tarvo::ui
