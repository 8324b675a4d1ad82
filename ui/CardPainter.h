#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tarvo::ui {

// Our own card art, standing behind CardsInit / CardsDraw. A value 0..51 is a face:
// 4 × rank index + suit index, ace first (A♣ 0, A♠ 3, 2♣ 4, K♠ 51; suit index 0 clubs,
// 1 diamonds, 2 hearts, 3 spades). Values 54..65, 67 and 68 are the fourteen back designs.
// Mode 0 draws the face, mode 1 the back; any other value draws a plain default back.
class CardPainter {
  public:
    static constexpr QSizeF naturalSize{71.0, 96.0};

    // Paints the card into rect (any size; the art scales), over whatever is already there.
    void draw(QPainter& painter, const QRectF& rect, int value, int mode) const;
};

}  // namespace tarvo::ui
