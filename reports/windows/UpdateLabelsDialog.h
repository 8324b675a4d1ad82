#pragma once

#include <QDialog>

#include "data/LabelLayout.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tarvo {
class Store;
}

namespace tarvo::reports {

// UpdateLabels, "Update the Labels File": the form for one label stock.
class UpdateLabelsDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Action { Insert, Change, View };

    UpdateLabelsDialog(Store& store, Action action, LabelLayout layout, QWidget* parent);

    LabelLayout layout() const;  // as the fields stand
    void setLayout(const LabelLayout& layout);
    // OK: stores the record (insert or change); stays open with a message when it cannot.
    void accept() override;

    QLineEdit* descriptionField() const { return description_; }

  private:
    QDoubleSpinBox* measure(const QString& name);

    Store& store_;
    Action action_;
    std::int32_t id_;
    LabelLayout original_;  // as the form showed it when it opened
    QLineEdit* description_;
    QDoubleSpinBox* pageWidth_;
    QDoubleSpinBox* pageHeight_;
    QDoubleSpinBox* topMargin_;
    QDoubleSpinBox* leftMargin_;
    QDoubleSpinBox* labelWidth_;
    QDoubleSpinBox* labelHeight_;
    QSpinBox* fontSize_;
};

}  // namespace tarvo::reports
