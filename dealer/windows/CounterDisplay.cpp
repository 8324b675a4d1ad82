#include "dealer/windows/CounterDisplay.h"

#include <QPainter>

namespace tarvo {

CounterDisplay::CounterDisplay(QWidget* parent) : QLabel("00", parent) {
    QFont big = font();
    big.setPointSize(24);
    big.setBold(true);
    setFont(big);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFixedSize(QFontMetrics(big).size(0, "000") + QSize(4, 4));
}

void CounterDisplay::setValue(int value) {
    setText(QString("%1").arg(value, 2, 10, QChar('0')));
}

void CounterDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    auto [it, added] = prepared_.try_emplace(text(), text());
    if (added) {
        it->second.setTextFormat(Qt::PlainText);
        it->second.prepare(QTransform(), font());
    }
    const QSizeF size = it->second.size();
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawStaticText(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                           it->second);
}

}  // namespace tarvo
