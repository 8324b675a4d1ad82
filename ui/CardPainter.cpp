#include "ui/CardPainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ui/CardBackArt.h"
#include "ui/SuitSymbol.h"

namespace tarvo::ui {

namespace {

constexpr double kWidth = 71.0;
constexpr double kHeight = 96.0;
constexpr int kFaces = 52;
constexpr int kJack = 10;

// The outline of a rank text, made once per text.
const QPainterPath& textPath(const QString& text) {
    static std::map<QString, QPainterPath> paths;
    auto it = paths.find(text);
    if (it == paths.end()) {
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(100);
        QPainterPath path;
        path.addText(0, 0, font, text);
        it = paths.emplace(text, path).first;
    }
    return it->second;
}

// Fills `text` into `box`: as tall as the box, squeezed sideways when it would be too wide.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                bool inverted = false) {
    const QPainterPath& path = textPath(text);
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return;
    const double scaleY = box.height() / bounds.height();
    const double scaleX = std::min(scaleY, box.width() / bounds.width());
    painter.save();
    painter.translate(box.center());
    if (inverted)
        painter.rotate(180);
    painter.scale(scaleX, scaleY);
    painter.translate(-bounds.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

// Pip centres of the two to ten in the pip area, columns 0 left, 1 middle, 2 right, rows 0..1.
struct Pip {
    int column;
    double row;
};

std::vector<Pip> pipsOf(int rankIndex) {
    const int count = rankIndex + 1;
    std::vector<Pip> pips;
    auto sides = [&](std::initializer_list<double> rows) {
        for (double row : rows) {
            pips.push_back({0, row});
            pips.push_back({2, row});
        }
    };
    switch (count) {
        case 2:
            pips = {{1, 0}, {1, 1}};
            break;
        case 3:
            pips = {{1, 0}, {1, 0.5}, {1, 1}};
            break;
        case 4:
            sides({0, 1});
            break;
        case 5:
            sides({0, 1});
            pips.push_back({1, 0.5});
            break;
        case 6:
            sides({0, 0.5, 1});
            break;
        case 7:
            sides({0, 0.5, 1});
            pips.push_back({1, 0.25});
            break;
        case 8:
            sides({0, 0.5, 1});
            pips.push_back({1, 0.25});
            pips.push_back({1, 0.75});
            break;
        case 9:
            sides({0, 1.0 / 3, 2.0 / 3, 1});
            pips.push_back({1, 0.5});
            break;
        case 10:
            sides({0, 1.0 / 3, 2.0 / 3, 1});
            pips.push_back({1, 1.0 / 6});
            pips.push_back({1, 5.0 / 6});
            break;
        default:
            break;
    }
    return pips;
}

}  // namespace

int CardPainter::backDesignOf(int value) {
    if (value >= 54 && value <= 65)
        return value - 53;
    if (value == 67 || value == 68)
        return value - 54;
    return 0;
}

QString CardPainter::rankText(int rankIndex) {
    static const std::array<const char*, 13> texts{"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    return texts[static_cast<std::size_t>(std::clamp(rankIndex, 0, 12))];
}

void CardPainter::draw(QPainter& painter, const QRectF& rect, int value, int mode) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / kWidth, rect.height() / kHeight);
    if (mode == 0 && value >= 0 && value < kFaces) {
        drawFace(painter, value);
    } else {
        // A back value draws its design in either mode; anything else the default back.
        CardBackArt::draw(painter, backDesignOf(value));
    }
    painter.restore();
}

void CardPainter::drawFace(QPainter& painter, int value) {
    const int rankIndex = value / 4;
    const int suitIndex = value % 4;
    painter.setPen(QPen(QColor(70, 70, 70), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1.0, kHeight - 1.0), 5.0, 5.0);
    drawIndex(painter, rankIndex, suitIndex);
    if (rankIndex >= kJack)
        drawCourt(painter, rankIndex, suitIndex);
    else
        drawPips(painter, rankIndex, suitIndex);
}

// The index is placed for fanned hands: a row of cards shows only its left 25 units, a column
// only its top 22, so the rank sits in the top left corner with the suit both below it and
// beside it.
void CardPainter::drawIndex(QPainter& painter, int rankIndex, int suitIndex) {
    const QColor colour = SuitSymbol::colour(suitIndex);
    drawFitted(painter, QRectF(2.5, 2.5, 20.0, 19.0), rankText(rankIndex), colour);
    SuitSymbol::draw(painter, QRectF(3.5, 24.0, 18.0, 18.0), suitIndex);
    SuitSymbol::draw(painter, QRectF(26.0, 3.0, 17.0, 17.0), suitIndex);
    // A small turned index in the opposite corner.
    drawFitted(painter, QRectF(kWidth - 15.0, kHeight - 14.0, 12.0, 11.0), rankText(rankIndex),
               colour, true);
}

void CardPainter::drawPips(QPainter& painter, int rankIndex, int suitIndex) {
    if (rankIndex == 0) {
        SuitSymbol::draw(painter, QRectF(27.0, 36.0, 36.0, 36.0), suitIndex);
        return;
    }
    // Pip area below the top strip and right of the index column.
    constexpr std::array<double, 3> columns{33.0, 46.0, 59.0};
    constexpr double top = 30.0;
    constexpr double height = 46.0;
    constexpr double size = 11.0;
    for (const Pip& pip : pipsOf(rankIndex)) {
        QPointF centre(columns[static_cast<std::size_t>(pip.column)], top + pip.row * height);
        SuitSymbol::draw(painter, QRectF(centre - QPointF(size / 2, size / 2), QSizeF(size, size)),
                         suitIndex, pip.row > 0.5);
    }
}

// Jack, queen and king: a framed panel in the rank's own colour with a large letter and suit.
void CardPainter::drawCourt(QPainter& painter, int rankIndex, int suitIndex) {
    static const std::array<QColor, 3> panels{QColor(205, 225, 250), QColor(250, 215, 225),
                                              QColor(250, 230, 150)};
    const QColor ink = SuitSymbol::colour(suitIndex);
    const QRectF panel(27.0, 24.0, 38.0, 57.0);
    painter.setPen(QPen(ink, 1.6));
    painter.setBrush(panels[static_cast<std::size_t>(rankIndex - kJack)]);
    painter.drawRect(panel);
    painter.setPen(QPen(ink, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.adjusted(2.5, 2.5, -2.5, -2.5));
    drawFitted(painter, QRectF(31.0, 29.0, 30.0, 27.0), rankText(rankIndex), ink);
    SuitSymbol::draw(painter, QRectF(35.0, 59.0, 22.0, 18.0), suitIndex);
}

void CardsInit() {
    for (int suit = 0; suit < 4; ++suit)
        SuitSymbol::path(suit);
}

int CardsDraw(QPainter& dc, int x, int y, int value, int mode, int) {
    CardPainter().draw(dc, QRectF(QPointF(x, y), CardPainter::naturalSize), value, mode);
    return 1;
}

}  // namespace tarvo::ui
