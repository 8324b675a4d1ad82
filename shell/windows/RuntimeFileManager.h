#pragma once

#include <QPointer>
#include <QWidget>

#include "data/FileMaintenance.h"

class QPushButton;
class QTableView;

namespace tarvo {

class AppContext;
class FileManagerModel;
class MaintenanceRun;
namespace ui {
class ProgressWindow;
}

// `RuntimeFileManager`: "Runtime File Manager", the maintenance window for the six data files.
// An action runs on the tagged files, or on the highlighted one when none is tagged, on a
// worker with a progress window; the window stays live. With "/upgrade" on the command line it
// tags every file, freshens them and closes by itself.
class RuntimeFileManager : public QWidget {
    Q_OBJECT
  public:
    explicit RuntimeFileManager(AppContext& context, QWidget* parent = nullptr);
    ~RuntimeFileManager() override;

    FileManagerModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    bool busy() const;
    // Files of the last run that ended in an error box.
    int failures() const { return failures_; }

    // Starts `action` on the files to run; false when there are none or a run is going.
    bool runAction(MaintenanceAction action);
    void tagAll();
    void untagAll();
    // The unattended upgrade: tag all, freshen, close.
    void upgrade();

  signals:
    void actionFinished(bool cancelled);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* button(const QString& caption, const QString& tip);
    void setRunning(bool running);
    void showProgress(const QString& action, int percent);

    AppContext& context_;
    FileManagerModel* model_;
    QTableView* list_;
    QList<QPushButton*> actionButtons_;
    QPointer<ui::ProgressWindow> progress_;
    QPointer<MaintenanceRun> run_;
    QString currentFile_;
    int filesLeft_ = 0;
    int failures_ = 0;
    bool upgradePending_ = false;
    bool closeWhenDone_ = false;
    bool shown_ = false;
};

}  // namespace tarvo
