#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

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

    // The back design (1..14) a value stands for, 0 for none.
    static int backDesignOf(int value);
    // "A", "2".."10", "J", "Q", "K" for rank index 0..12.
    static QString rankText(int rankIndex);

  private:
    static void drawFace(QPainter& painter, int value);
    static void drawIndex(QPainter& painter, int rankIndex, int suitIndex);
    static void drawPips(QPainter& painter, int rankIndex, int suitIndex);
    static void drawCourt(QPainter& painter, int rankIndex, int suitIndex);
};

// The card library's entry points. CardsInit readies the art once; CardsDraw paints one card
// of natural size with its top left corner at x, y (the last argument is unused, always 0).
void CardsInit();
int CardsDraw(QPainter& dc, int x, int y, int value, int mode, int reserved = 0);

}  // namespace tarvo::ui
