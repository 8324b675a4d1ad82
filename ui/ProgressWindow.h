#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tarvo::ui {

// "Progress...": a thermometer, a line of text, the percentage and "&Cancel". Shown while long
// work runs on a worker or in event-loop steps; the work polls cancelled() or listens to
// cancelRequested(). Window-modal to its parent, so the rest of the program stays live.
class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent, const QString& text = {});

    void setProgress(int percent);
    void setText(const QString& text);
    int percent() const;
    bool cancelled() const { return cancelled_; }

  signals:
    void cancelRequested();

  protected:
    void reject() override;  // Esc and the close box cancel

  private:
    void cancel();

    QLabel* text_;
    QProgressBar* thermometer_;
    QLabel* percentText_;
    QPushButton* cancelButton_;
    bool cancelled_ = false;
};

}  // namespace tarvo::ui
