#include "ui/CalendarIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tarvo::ui {

QIcon calendarIcon() {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        const QRectF page(1.5 * unit, 2.5 * unit, 13 * unit, 12 * unit);
        painter.setPen(QPen(QColor(90, 90, 90), unit * 0.8));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(page, unit, unit);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 50, 45));
        painter.drawRect(QRectF(page.left() + 0.4 * unit, page.top() + 0.4 * unit,
                                page.width() - 0.8 * unit, 3 * unit));
        painter.setBrush(QColor(110, 110, 110));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                painter.drawRect(QRectF(page.left() + (1.5 + 2.6 * c) * unit,
                                        page.top() + (4.6 + 2.3 * r) * unit, 1.6 * unit,
                                        1.4 * unit));
        painter.setBrush(QColor(60, 60, 60));
        for (qreal x : {4.5, 11.5})
            painter.drawRoundedRect(QRectF(x * unit - 0.7 * unit, 1 * unit, 1.4 * unit, 3 * unit),
                                    0.5 * unit, 0.5 * unit);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace tarvo::ui
