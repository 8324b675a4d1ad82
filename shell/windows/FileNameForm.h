#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvo {

// "Rename the Export File": asks for a new base name of the export file.
class FileNameForm : public QDialog {
    Q_OBJECT
  public:
    explicit FileNameForm(QWidget* parent);

    QLineEdit* nameField() const { return name_; }
    QString name() const;

  private:
    QLineEdit* name_;
};

}  // namespace tarvo
