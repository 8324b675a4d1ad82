#include "DayCell.h"

#include <QMouseEvent>
#include <QPainter>

namespace kalendo {

DayCell::DayCell(bool compact, QWidget* parent) : QAbstractButton(parent), compact_(compact) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DayCell::showDay(int dayOfMonth, const Look& look) {
    day_ = dayOfMonth;
    look_ = look;
    const QString name = day_ > 0 ? QString::number(day_) : QString();
    setText(name);
    setAccessibleName(name);
    setEnabled(day_ > 0);
    update();
}

void DayCell::setZoom(bool zoom) {
    zoom_ = zoom;
    setAttribute(Qt::WA_Hover, zoom);
    setCursor(zoom ? Qt::CrossCursor : Qt::ArrowCursor);
}

QSize DayCell::sizeHint() const {
    return compact_ ? QSize(22, 18) : QSize(34, 26);
}

void DayCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, look_.background);
    if (day_ == 0) {
        return;
    }
    if (look_.picked) {
        painter.fillRect(box.adjusted(2, 2, -1, -1), palette().color(QPalette::Highlight));
    }
    if (look_.today) {
        painter.setPen(QPen(QColor(0xD0, 0x70, 0x00), 2));
        painter.drawEllipse(box.adjusted(3, 2, -3, -2));
    }
    painter.setPen(look_.picked ? palette().color(QPalette::HighlightedText) : look_.text);
    QFont font = this->font();
    font.setBold(look_.picked || look_.today);
    if (zoom_ && underMouse()) {
        font.setPointSizeF(font.pointSizeF() * 1.6);
        font.setBold(true);
    }
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text());
    if (look_.picked) {
        painter.setPen(QPen(palette().color(QPalette::Dark), 1));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
}

void DayCell::mouseDoubleClickEvent(QMouseEvent* event) {
    if (day_ > 0 && event->button() == Qt::LeftButton) {
        emit doubleClicked();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

}  // namespace kalendo
