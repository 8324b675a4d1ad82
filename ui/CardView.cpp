#include "ui/CardView.h"

#include <QPainter>

#include "ui/CardPainter.h"

namespace tarvo::ui {

CardView::CardView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(static_cast<int>(CardPainter::naturalSize.width()),
                   static_cast<int>(CardPainter::naturalSize.height()));
}

int CardView::backValue(int design) {
    return design > 12 ? design + 54 : design + 53;
}

void CardView::setCard(int value, int mode) {
    value_ = value;
    mode_ = mode;
    update();
}

QSize CardView::sizeHint() const {
    return (CardPainter::naturalSize * 1.5).toSize();
}

void CardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF card = CardPainter::naturalSize.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF rect(QPointF((width() - card.width()) / 2, (height() - card.height()) / 2), card);
    CardPainter().draw(painter, rect, value_, mode_);
}

}  // namespace tarvo::ui
