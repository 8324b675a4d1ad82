#pragma once

#include <QWidget>

namespace tarvo::ui {

// One card drawn by the card painter, scaled to the widget: a face (mode 0) or a back
// (mode 1) by the painter's card value.
class CardView : public QWidget {
    Q_OBJECT
  public:
    explicit CardView(QWidget* parent = nullptr);

    void setCard(int value, int mode);
    int value() const { return value_; }
    int mode() const { return mode_; }
    QSize sizeHint() const override;

    // The painter's value of back design n (1..14): n + 53, or n + 54 above 12.
    static int backValue(int design);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int value_ = 54;
    int mode_ = 1;
};

}  // namespace tarvo::ui
