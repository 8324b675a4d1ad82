#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace tarvo::ui {

// The four suit shapes of our card art, drawn as paths so they scale to any size and need no
// font. Suit index 0 clubs, 1 diamonds, 2 hearts, 3 spades.
class SuitSymbol {
  public:
    // The shape in the unit square (0,0)-(1,1).
    static const QPainterPath& path(int suitIndex);
    static bool isRed(int suitIndex) { return suitIndex == 1 || suitIndex == 2; }
    static QColor colour(int suitIndex);
    // Fills the shape into `box`, upside down when `inverted`.
    static void draw(QPainter& painter, const QRectF& box, int suitIndex, bool inverted = false);
};

}  // namespace tarvo::ui
