#include "ui/CardBackArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

#include "ui/SuitSymbol.h"

namespace tarvo::ui {

namespace {

constexpr double kWidth = 71.0;
constexpr double kHeight = 96.0;
const QRectF kInner(4.0, 4.0, kWidth - 8.0, kHeight - 8.0);

struct BackColours {
    QColor ground;
    QColor ink;
};

// Ground and pattern colour of designs 1 to 14.
const std::array<BackColours, CardBackArt::kDesigns> kColours{{
    {QColor(25, 60, 150), QColor(170, 195, 245)},   // 1 lattice
    {QColor(170, 20, 30), QColor(250, 200, 200)},   // 2 checks
    {QColor(20, 110, 50), QColor(220, 245, 220)},   // 3 dots
    {QColor(100, 40, 140), QColor(225, 200, 245)},  // 4 vertical stripes
    {QColor(0, 120, 130), QColor(200, 245, 245)},   // 5 horizontal stripes
    {QColor(210, 100, 0), QColor(255, 230, 180)},   // 6 argyle
    {QColor(110, 20, 40), QColor(240, 190, 120)},   // 7 frames
    {QColor(40, 90, 200), QColor(255, 255, 255)},   // 8 rings
    {QColor(100, 110, 20), QColor(240, 240, 180)},  // 9 chevrons
    {QColor(150, 50, 30), QColor(240, 210, 190)},   // 10 crosses
    {QColor(70, 80, 95), QColor(200, 210, 225)},    // 11 bricks
    {QColor(180, 20, 120), QColor(255, 210, 240)},  // 12 waves
    {QColor(15, 30, 80), QColor(235, 195, 60)},     // 13 stars
    {QColor(20, 20, 20), QColor(215, 170, 50)},     // 14 sunburst
}};

void lines(QPainter& painter, double step, double slope) {
    // Parallel lines y = slope * x + c across the card.
    for (double c = -kWidth * std::abs(slope) - step; c < kHeight + kWidth * std::abs(slope) + step;
         c += step) {
        painter.drawLine(QPointF(0, c), QPointF(kWidth, c + slope * kWidth));
    }
}

void star(QPainter& painter, QPointF centre, double radius) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 == 0 ? radius : radius * 0.42;
        double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    painter.drawPolygon(points);
}

}  // namespace

void CardBackArt::draw(QPainter& painter, int design) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0.5, 0.5, kWidth - 1.0, kHeight - 1.0);
    painter.setPen(QPen(QColor(60, 60, 60), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 5.0, 5.0);

    if (design < 1 || design > kDesigns) {
        // The plain default back: grey ground, one frame.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(120, 120, 128));
        painter.drawRoundedRect(kInner, 3.0, 3.0);
        painter.setPen(QPen(QColor(200, 200, 205), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(kInner.adjusted(5, 5, -5, -5), 2.0, 2.0);
        painter.restore();
        return;
    }

    const BackColours& colours = kColours[static_cast<std::size_t>(design - 1)];
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.ground);
    painter.drawRoundedRect(kInner, 3.0, 3.0);

    QPainterPath clip;
    clip.addRoundedRect(kInner, 3.0, 3.0);
    painter.setClipPath(clip);
    painter.setPen(QPen(colours.ink, 1.4));
    painter.setBrush(Qt::NoBrush);
    pattern(painter, design);
    painter.setClipping(false);

    painter.setPen(QPen(colours.ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kInner.adjusted(1.5, 1.5, -1.5, -1.5), 2.5, 2.5);
    painter.restore();
}

void CardBackArt::pattern(QPainter& painter, int design) {
    const QColor ink = painter.pen().color();
    switch (design) {
        case 1:  // diagonal lattice
            lines(painter, 7.0, 1.0);
            lines(painter, 7.0, -1.0);
            break;
        case 2:  // checks
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            for (int row = 0; row * 8 < kHeight; ++row)
                for (int col = (row % 2); col * 8 < kWidth; col += 2)
                    painter.drawRect(QRectF(col * 8.0, row * 8.0, 8.0, 8.0));
            break;
        case 3:  // dots
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            for (int row = 0; row * 7 < kHeight; ++row)
                for (int col = 0; col * 7 < kWidth; ++col)
                    painter.drawEllipse(QPointF(col * 7.0 + (row % 2) * 3.5, row * 7.0), 1.8, 1.8);
            break;
        case 4:  // vertical stripes
            painter.setPen(QPen(ink, 2.5));
            for (double x = 2; x < kWidth; x += 6)
                painter.drawLine(QPointF(x, 0), QPointF(x, kHeight));
            break;
        case 5:  // horizontal stripes, double
            painter.setPen(QPen(ink, 1.2));
            for (double y = 2; y < kHeight; y += 8) {
                painter.drawLine(QPointF(0, y), QPointF(kWidth, y));
                painter.drawLine(QPointF(0, y + 2.5), QPointF(kWidth, y + 2.5));
            }
            break;
        case 6:  // argyle diamonds
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            for (int row = 0; row * 16 < kHeight + 16; ++row)
                for (int col = 0; col * 16 < kWidth + 16; ++col) {
                    QPointF c(col * 16.0 + (row % 2) * 8.0, row * 16.0);
                    painter.drawPolygon(QPolygonF{c + QPointF(0, -7), c + QPointF(5, 0),
                                                  c + QPointF(0, 7), c + QPointF(-5, 0)});
                }
            break;
        case 7:  // nested frames
            for (double inset = 3; inset < 30; inset += 4.5)
                painter.drawRect(kInner.adjusted(inset, inset, -inset, -inset));
            break;
        case 8:  // rings
            for (int row = 0; row * 12 < kHeight + 12; ++row)
                for (int col = 0; col * 12 < kWidth + 12; ++col)
                    painter.drawEllipse(QPointF(col * 12.0 + 2, row * 12.0 + 2), 5.0, 5.0);
            break;
        case 9:  // chevrons
            painter.setPen(QPen(ink, 1.8));
            for (double y = -6; y < kHeight + 6; y += 9) {
                QPolygonF zig;
                for (int i = 0; i * 6 <= kWidth + 6; ++i)
                    zig << QPointF(i * 6.0, y + (i % 2) * 5.0);
                painter.drawPolyline(zig);
            }
            break;
        case 10:  // crosses
            painter.setPen(QPen(ink, 1.8));
            for (int row = 0; row * 10 < kHeight + 10; ++row)
                for (int col = 0; col * 10 < kWidth + 10; ++col) {
                    QPointF c(col * 10.0 + (row % 2) * 5.0, row * 10.0);
                    painter.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
                    painter.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
                }
            break;
        case 11:  // bricks
            painter.setPen(QPen(ink, 1.0));
            for (int row = 0; row * 6 < kHeight; ++row) {
                double y = row * 6.0;
                painter.drawLine(QPointF(0, y), QPointF(kWidth, y));
                for (double x = (row % 2) * 6.0; x < kWidth; x += 12)
                    painter.drawLine(QPointF(x, y), QPointF(x, y + 6));
            }
            break;
        case 12:  // waves
            painter.setPen(QPen(ink, 1.5));
            for (double y = 0; y < kHeight + 8; y += 7) {
                QPainterPath wave;
                wave.moveTo(0, y);
                for (double x = 0; x < kWidth; x += 12) {
                    wave.quadTo(x + 3, y - 4, x + 6, y);
                    wave.quadTo(x + 9, y + 4, x + 12, y);
                }
                painter.drawPath(wave);
            }
            break;
        case 13:  // stars
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            for (int row = 0; row * 13 < kHeight + 13; ++row)
                for (int col = 0; col * 13 < kWidth + 13; ++col)
                    star(painter, QPointF(col * 13.0 + (row % 2) * 6.5 + 4, row * 13.0 + 4), 4.5);
            break;
        case 14: {  // sunburst round a spade medallion
            const QPointF centre(kWidth / 2, kHeight / 2);
            painter.setPen(QPen(ink, 1.2));
            for (int i = 0; i < 36; ++i) {
                double angle = i * std::numbers::pi / 18;
                painter.drawLine(centre,
                                 centre + QPointF(80 * std::cos(angle), 80 * std::sin(angle)));
            }
            painter.setBrush(QColor(20, 20, 20));
            painter.setPen(QPen(ink, 2.0));
            painter.drawEllipse(centre, 15.0, 15.0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.save();
            painter.translate(centre - QPointF(9, 9));
            painter.scale(18, 18);
            painter.drawPath(SuitSymbol::path(3));
            painter.restore();
            break;
        }
        default:
            break;
    }
}

}  // namespace tarvo::ui
