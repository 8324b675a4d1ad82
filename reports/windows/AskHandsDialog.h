#pragma once

#include <QDialog>

#include "reports/BoardRange.h"

class QComboBox;
class QLineEdit;

namespace tarvo::reports {

// AskHands, "Print selected Hand Range": From and To, each checked when it loses focus or
// Enter is pressed; OK, Esc and the close box all take the range with both checks applied.
// Given a hand-record style letter, it offers the styles A to E too, that one chosen.
class AskHandsDialog : public QDialog {
    Q_OBJECT
  public:
    AskHandsDialog(BoardRange range, QWidget* parent, const QString& style = {});

    const BoardRange& range() const { return range_; }
    // The style letter chosen; the one handed in (or "") when none is offered.
    QString style() const;
    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }

    void done(int result) override;  // every way out is OK

  private:
    void startEdited();
    void endEdited();
    void redisplay();

    BoardRange range_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* style_ = nullptr;
    QString givenStyle_;
};

}  // namespace tarvo::reports
