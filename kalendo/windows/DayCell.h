#pragma once

#include <QAbstractButton>
#include <QColor>

namespace kalendo {

// One cell of a month grid: blank, or a day of the month that a click picks. Its accessible
// name is the day number.
class DayCell : public QAbstractButton {
    Q_OBJECT
  public:
    struct Look {
        QColor background;
        QColor text;
        bool picked = false;
        bool today = false;
    };

    DayCell(bool compact, QWidget* parent);

    void showDay(int dayOfMonth, const Look& look);
    // The cell under the mouse shows its number enlarged.
    void setZoom(bool zoom);
    int dayOfMonth() const { return day_; }
    bool isPicked() const { return look_.picked; }
    bool isToday() const { return look_.today; }
    const QColor& textColor() const { return look_.text; }

    QSize sizeHint() const override;

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool compact_;
    bool zoom_ = false;
    int day_ = 0;
    Look look_;
};

}  // namespace kalendo
