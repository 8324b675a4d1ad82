#include "shell/windows/SplashWindow.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "ui/Artwork.h"

namespace tarvo {

SplashWindow::SplashWindow(QWidget* frame)
    : QWidget(frame, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplishSplash"));
    setAccessibleName(QStringLiteral("Merix Card Dealer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(440, 300);
    QTimer::singleShot(kLifeMs, this, &QWidget::close);
}

void SplashWindow::showCentred() {
    if (QWidget* frame = parentWidget()) {
        QPoint centre = frame->geometry().center();
        move(centre - rect().center());
    }
    show();
    raise();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 0, height());
    felt.setColorAt(0, QColor(0x2a, 0x7a, 0x57));
    felt.setColorAt(1, QColor(0x14, 0x44, 0x30));
    p.fillRect(rect(), felt);
    p.setPen(QPen(QColor(0xd8, 0xc0, 0x7a), 3));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.drawPixmap(QRect(20, 16, 400, 180), ui::Artwork::fanOfCards(QSize(400, 180)));
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 200, width(), 40), Qt::AlignCenter, QStringLiteral("Merix Card Dealer"));
    QFont line = font();
    line.setPointSize(10);
    p.setFont(line);
    p.setPen(QColor(0xe8, 0xe8, 0xe0));
    p.drawText(QRect(0, 240, width(), 22), Qt::AlignCenter, QStringLiteral("Version 2.10L"));
    p.drawText(QRect(0, 262, width(), 22), Qt::AlignCenter,
               QStringLiteral("Deals boards for duplicate bridge, exactly as stored"));
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    close();
}
void SplashWindow::mouseDoubleClickEvent(QMouseEvent*) {
    close();
}

bool SplashWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        QTimer::singleShot(0, this, &QWidget::close);
    return QWidget::event(event);
}

}  // namespace tarvo
