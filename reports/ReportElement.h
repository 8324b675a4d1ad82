#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace tarvo::reports {

// A font as the layouts give it: points, weight, and whether it must carry the suit symbols and
// the tick (those come from a face that has them; the rest print in Arial's metrics).
struct ReportFont {
    double points = 10;
    bool bold = false;
    bool symbols = false;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class Align { Left, Centre, Right };

// One thing drawn on a page: a text, a ruled box or a line. Millimetres from the top-left corner
// of its band while in a layout, of the paper once placed on a page. A text stands at the top of
// its box, or on the baseline given, and is never clipped by it.
struct ReportElement {
    enum class Kind { Text, Box, Line };

    Kind kind = Kind::Text;
    QRectF rect;    // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;   // fixed text, or the field's value once filled
    QString field;  // the record field that gives the text; empty for fixed text
    ReportFont font;
    Align align = Align::Left;
    bool fitWidth = false;  // shrink the font until the whole text fits the box's width
    int maxChars = 0;       // keep only this many characters (0: all)
    double baseline = 0;    // mm below the box's top where the text stands (0: its font's ascent)
    double lineWidth = 0.2;

    static ReportElement label(QRectF rect, const QString& text, ReportFont font,
                               Align align = Align::Left);
    static ReportElement value(QRectF rect, const QString& field, ReportFont font,
                               Align align = Align::Left);
    static ReportElement box(QRectF rect, double lineWidth = 0.2);
    static ReportElement line(QPointF from, QPointF to, double lineWidth = 0.2);

    ReportElement movedBy(QPointF offset) const;
    bool isText() const { return kind == Kind::Text; }
};

}  // namespace tarvo::reports
