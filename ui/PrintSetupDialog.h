#pragma once

#include <QDialog>

#include "ui/PrinterChoice.h"

class QComboBox;

namespace tarvo::ui {

// "Print Setup": the printer (the system's default or one the system knows) and the paper every
// report is printed on. Works without any printer installed, where the default is a PDF file.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
  public:
    PrintSetupDialog(const PrinterChoice& choice, QWidget* parent);

    PrinterChoice choice() const;

  private:
    QComboBox* printer_;
    QComboBox* paper_;
};

}  // namespace tarvo::ui
