#pragma once

#include <QDialog>

namespace tarvo {

// The about box: a picture, the product name, the credits and "Ok".
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent);
};

}  // namespace tarvo
