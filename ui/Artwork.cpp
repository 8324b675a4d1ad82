#include "ui/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvo::ui {

namespace {

const QColor kFelt(0x1f, 0x5e, 0x43);
const QColor kRed(0xc0, 0x1c, 0x28);
const QColor kInk(0x1a, 0x1a, 0x1a);

void drawPip(QPainter& p, const QRectF& box, QChar suit, const QColor& colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(box.height()));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, QString(suit));
}

// One card, face up, with its corner index and a big centre pip.
void drawCard(QPainter& p, const QRectF& r, const QString& rank, QChar suit, bool red) {
    const qreal radius = r.width() * 0.08;
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), r.width() / 60.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radius, radius);
    const QColor colour = red ? kRed : kInk;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(r.height() * 0.16));
    p.setFont(font);
    p.setPen(colour);
    QRectF corner(r.left() + r.width() * 0.06, r.top() + r.height() * 0.04, r.width() * 0.3,
                  r.height() * 0.17);
    p.drawText(corner, Qt::AlignHCenter | Qt::AlignTop, rank);
    drawPip(p, corner.translated(0, corner.height()).adjusted(0, 0, 0, -corner.height() * 0.2),
            suit, colour);
    drawPip(p, r.adjusted(r.width() * 0.2, r.height() * 0.25, -r.width() * 0.2, -r.height() * 0.2),
            suit, colour);
}

}  // namespace

QIcon Artwork::applicationIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF back(side * 0.30, side * 0.04, side * 0.62, side * 0.84);
        p.setPen(QPen(Qt::white, side / 32.0));
        p.setBrush(kFelt);
        p.drawRoundedRect(back, side * 0.07, side * 0.07);
        drawCard(p, QRectF(side * 0.08, side * 0.14, side * 0.62, side * 0.84), QStringLiteral("A"),
                 QChar(0x2660), false);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap Artwork::wallpaperTile() {
    const int side = 120;
    QPixmap tile(side, side);
    tile.fill(kFelt);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor pip(0x27, 0x6c, 0x4f);
    const QChar suits[4] = {QChar(0x2660), QChar(0x2665), QChar(0x2666), QChar(0x2663)};
    for (int i = 0; i < 4; ++i) {
        QRectF box((i % 2) * side / 2.0 + (i / 2) * side / 4.0, (i / 2) * side / 2.0 + 8,
                   side / 4.0, side / 4.0);
        drawPip(p, box, suits[i], pip);
    }
    return tile;
}

QPixmap Artwork::fanOfCards(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal cardHeight = size.height() * 0.7;
    const qreal cardWidth = cardHeight * 71.0 / 96.0;
    const struct {
        const char* rank;
        char16_t suit;
        bool red;
    } cards[4] = {
        {"A", 0x2663, false}, {"K", 0x2666, true}, {"Q", 0x2665, true}, {"J", 0x2660, false}};
    const QPointF pivot(size.width() / 2.0, size.height() * 0.86);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(-27.0 + i * 18.0);
        drawCard(p, QRectF(-cardWidth / 2, -cardHeight * 1.12, cardWidth, cardHeight),
                 QString::fromLatin1(cards[i].rank), QChar(cards[i].suit), cards[i].red);
        p.restore();
    }
    return pixmap;
}

}  // namespace tarvo::ui
