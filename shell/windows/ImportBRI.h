#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "data/Result.h"
#include "hands/HandImporter.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo {

class AppContext;
class ImportWorker;
namespace ui {
class ProgressWindow;
}

// "Import a .BRI File": a deal file chosen or typed is imported as a new event in category 1.
// The import runs on a worker with the progress window; the window stays open afterwards.
class ImportBRI : public QDialog {
    Q_OBJECT
  public:
    ImportBRI(AppContext& context, QWidget* parent);
    ~ImportBRI() override;

    void run();
    void selectFile();
    void importNow();
    bool busy() const;

    QLineEdit* fileField() const { return file_; }
    QLabel* adviseLine() const { return advise_; }
    // The last import's outcome, once one has ended.
    const std::optional<Result<ImportOutcome>>& lastOutcome() const { return outcome_; }

  signals:
    void importEnded();

  protected:
    void reject() override;

  private:
    void finish(const Result<ImportOutcome>& outcome);
    void setBusy(bool busy);

    AppContext& context_;
    QLineEdit* file_;
    QLabel* advise_;
    QPushButton* importButton_;
    QPushButton* selectButton_;
    QPushButton* closeButton_;
    ImportWorker* worker_ = nullptr;
    ui::ProgressWindow* progress_ = nullptr;
    std::optional<Result<ImportOutcome>> outcome_;
    bool allowRepeat_ = false;       // the director confirmed a repeated set
    std::vector<std::string> repeats_;  // deals played before, advised by the import
};

}  // namespace tarvo
