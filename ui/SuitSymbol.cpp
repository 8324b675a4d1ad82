#include "ui/SuitSymbol.h"

#include <QPainter>

#include <array>

namespace tarvo::ui {

namespace {

QPainterPath circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

// A stem that flares towards the bottom, shared by clubs and spades.
QPainterPath stem() {
    QPainterPath p;
    p.moveTo(0.46, 0.55);
    p.lineTo(0.54, 0.55);
    p.quadTo(0.56, 0.88, 0.74, 0.98);
    p.lineTo(0.26, 0.98);
    p.quadTo(0.44, 0.88, 0.46, 0.55);
    p.closeSubpath();
    return p;
}

QPainterPath clubs() {
    QPainterPath p = circle(0.5, 0.25, 0.22);
    p = p.united(circle(0.25, 0.56, 0.22));
    p = p.united(circle(0.75, 0.56, 0.22));
    p = p.united(circle(0.5, 0.5, 0.14));
    return p.united(stem());
}

QPainterPath diamonds() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.68, 0.28, 0.9, 0.5);
    p.quadTo(0.68, 0.72, 0.5, 1.0);
    p.quadTo(0.32, 0.72, 0.1, 0.5);
    p.quadTo(0.32, 0.28, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath hearts() {
    QPainterPath p = circle(0.27, 0.29, 0.25);
    p = p.united(circle(0.73, 0.29, 0.25));
    QPainterPath point;
    point.moveTo(0.03, 0.36);
    point.quadTo(0.2, 0.72, 0.5, 0.98);
    point.quadTo(0.8, 0.72, 0.97, 0.36);
    point.lineTo(0.5, 0.3);
    point.closeSubpath();
    return p.united(point);
}

QPainterPath spades() {
    QPainterPath p = circle(0.27, 0.55, 0.23);
    p = p.united(circle(0.73, 0.55, 0.23));
    QPainterPath top;
    top.moveTo(0.04, 0.5);
    top.quadTo(0.22, 0.24, 0.5, 0.0);
    top.quadTo(0.78, 0.24, 0.96, 0.5);
    top.lineTo(0.5, 0.6);
    top.closeSubpath();
    return p.united(top).united(stem());
}

}  // namespace

const QPainterPath& SuitSymbol::path(int suitIndex) {
    static const std::array<QPainterPath, 4> shapes{clubs(), diamonds(), hearts(), spades()};
    return shapes[static_cast<std::size_t>(suitIndex & 3)];
}

QColor SuitSymbol::colour(int suitIndex) {
    return isRed(suitIndex) ? QColor(200, 0, 0) : QColor(0, 0, 0);
}

void SuitSymbol::draw(QPainter& painter, const QRectF& box, int suitIndex, bool inverted) {
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width(), box.height());
    if (inverted) {
        painter.translate(0.5, 0.5);
        painter.rotate(180);
        painter.translate(-0.5, -0.5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(suitIndex));
    painter.drawPath(path(suitIndex));
    painter.restore();
}

}  // namespace tarvo::ui
