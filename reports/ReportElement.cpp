#include "reports/ReportElement.h"

namespace tarvo::reports {

ReportElement ReportElement::label(QRectF rect, const QString& text, ReportFont font, Align align) {
    ReportElement element;
    element.rect = rect;
    element.text = text;
    element.font = font;
    element.align = align;
    return element;
}

ReportElement ReportElement::value(QRectF rect, const QString& field, ReportFont font,
                                   Align align) {
    ReportElement element = label(rect, {}, font, align);
    element.field = field;
    return element;
}

ReportElement ReportElement::box(QRectF rect, double lineWidth) {
    ReportElement element;
    element.kind = Kind::Box;
    element.rect = rect;
    element.lineWidth = lineWidth;
    return element;
}

ReportElement ReportElement::line(QPointF from, QPointF to, double lineWidth) {
    ReportElement element;
    element.kind = Kind::Line;
    element.rect = QRectF(from, to);
    element.lineWidth = lineWidth;
    return element;
}

ReportElement ReportElement::movedBy(QPointF offset) const {
    ReportElement moved = *this;
    moved.rect.translate(offset);
    return moved;
}

}  // namespace tarvo::reports
