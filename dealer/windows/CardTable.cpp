#include "dealer/windows/CardTable.h"

#include <QPainter>

#include <algorithm>

namespace tarvo {

namespace {
const QColor kGreen(0, 128, 0);
}  // namespace

CardTable::CardTable(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName("Table");
}

void CardTable::setCards(std::vector<CardPlacement> cards) {
    cards_ = std::move(cards);
    update();
}

double CardTable::scale() const {
    return std::min(width() / kArea.width(), height() / kArea.height());
}

QPointF CardTable::toWidget(QPointF tablePoint) const {
    const double s = scale();
    const QPointF origin((width() - kArea.width() * s) / 2, (height() - kArea.height() * s) / 2);
    return origin + (tablePoint - kArea.topLeft()) * s;
}

void CardTable::setCentreWidget(QWidget* widget) {
    centre_ = widget;
    centre_->setParent(this);
    placeCentreWidget();
}

void CardTable::placeCentreWidget() {
    if (!centre_)
        return;
    // Between North (down to y 166) and South (from y 320), West (to x 81) and East (from 490).
    const QRectF gap(QPointF(120.0, 180.0), QPointF(450.0, 306.0));
    centre_->setGeometry(QRectF(toWidget(gap.topLeft()), toWidget(gap.bottomRight())).toRect());
}

QSize CardTable::sizeHint() const {
    return (kArea.size() * 2.1).toSize();
}

QSize CardTable::minimumSizeHint() const {
    return kArea.size().toSize();
}

const QPixmap& CardTable::imageOf(int value, int mode, QSize size) {
    if (size != imageSize_) {
        images_.clear();
        imageSize_ = size;
    }
    auto [it, added] = images_.try_emplace({value, mode});
    if (added) {
        QPixmap image(size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter_.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), value, mode);
        it->second = image;
    }
    return it->second;
}

void CardTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGreen);
    const QSize cardSize = (ui::CardPainter::naturalSize * scale()).toSize();
    lastDraws_.clear();
    for (const CardPlacement& card : cards_) {
        const QPoint corner = toWidget(QPointF(card.x, card.y)).toPoint();
        painter.drawPixmap(corner, imageOf(card.value, card.mode, cardSize));
        lastDraws_.push_back({card.value, card.mode, QRectF(QRect(corner, cardSize))});
    }
}

void CardTable::resizeEvent(QResizeEvent*) {
    placeCentreWidget();
}

}  // namespace tarvo
