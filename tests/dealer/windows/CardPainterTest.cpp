#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <vector>

#include "ui/CardPainter.h"

namespace tarvo::ui {
namespace {

constexpr int kW = 142;
constexpr int kH = 192;

QImage render(int value, int mode, QColor under = Qt::darkGreen) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(under);
    QPainter painter(&image);
    CardPainter().draw(painter, QRectF(0, 0, kW, kH), value, mode);
    return image;
}

int faceValue(int rankIndex, int suitIndex) {
    return 4 * rankIndex + suitIndex;
}

// Share of pixels that differ by more than a little between two images of one size.
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                60)
                ++differing;
        }
    return double(differing) / (a.width() * a.height());
}

struct InkCount {
    int red = 0;    // strongly red pixels
    int dark = 0;   // black ink
    int other = 0;  // neither white nor the two inks
};

InkCount inkIn(const QImage& image, QRect area) {
    InkCount count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                ++count.red;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++count.dark;
            else if (!(c.red() > 230 && c.green() > 230 && c.blue() > 230))
                ++count.other;
        }
    return count;
}

// The strip of a card that stays visible in a fanned row (left 25 of 71 units) and column
// (top 22 of 96 units), scaled to the test image.
const QRect kRowStrip(0, 0, kW * 25 / 71, kH);
const QRect kColumnStrip(0, 0, kW, kH * 22 / 96);

TEST(CardPainterTest, EveryFaceIsInkedInBothFanStripsInItsSuitColour) {
    for (int value = 0; value < 52; ++value) {
        SCOPED_TRACE(value);
        QImage face = render(value, 0);
        bool red = value % 4 == 1 || value % 4 == 2;
        for (QRect strip : {kRowStrip, kColumnStrip}) {
            InkCount ink = inkIn(face, strip.adjusted(4, 4, -4, -4));
            int suitInk = red ? ink.red : ink.dark;
            int wrongInk = red ? ink.dark : ink.red;
            // The index must be large enough to read: a few hundred pixels of its colour.
            EXPECT_GT(suitInk, 250);
            EXPECT_LT(wrongInk, 20);
        }
    }
}

TEST(CardPainterTest, AllFiftyTwoFacesDifferFromEachOtherInTheRowStrip) {
    std::vector<QImage> strips;
    for (int value = 0; value < 52; ++value)
        strips.push_back(render(value, 0).copy(kRowStrip));
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            EXPECT_GT(differingShare(strips[a], strips[b]), 0.01) << a << " vs " << b;
}

TEST(CardPainterTest, CardValuesFollowTheLibraryNumbering) {
    // Ace first: the ace of clubs is 0 and the two of clubs 4; suits go clubs, diamonds,
    // hearts, spades, so 1 is the ace of diamonds (red) and 3 the ace of spades (black).
    QImage aceClubs = render(0, 0);
    QImage twoClubs = render(4, 0);
    EXPECT_EQ(render(faceValue(0, 0), 0), aceClubs);
    EXPECT_GT(differingShare(aceClubs, twoClubs), 0.01);
    EXPECT_GT(inkIn(render(1, 0), kRowStrip).red, 250);
    EXPECT_GT(inkIn(render(2, 0), kRowStrip).red, 250);
    EXPECT_EQ(inkIn(render(3, 0), kRowStrip).red, 0);
    // Court cards carry their framed panel: far more coloured paint than a pip card.
    QImage kingSpades = render(51, 0);
    QImage tenSpades = render(faceValue(9, 3), 0);
    QRect centre(kW / 3, kH / 4, kW / 2, kH / 2);
    EXPECT_GT(inkIn(kingSpades, centre).other, 3 * inkIn(tenSpades, centre).other);
}

std::vector<int> backValues() {
    std::vector<int> values;
    for (int v = 54; v <= 65; ++v)
        values.push_back(v);
    values.push_back(67);
    values.push_back(68);
    return values;
}

TEST(CardPainterTest, FourteenBacksArePairwiseDifferentAndUnlikeAnyFace) {
    std::vector<QImage> backs;
    for (int value : backValues())
        backs.push_back(render(value, 1));
    for (std::size_t a = 0; a < backs.size(); ++a) {
        for (std::size_t b = a + 1; b < backs.size(); ++b)
            EXPECT_GT(differingShare(backs[a], backs[b]), 0.15) << a + 1 << " vs " << b + 1;
        // A back is mostly coloured ground, a face mostly white.
        EXPECT_GT(differingShare(backs[a], render(int(a) % 52, 0)), 0.4);
        // The pattern fills the card: the top strip is not one flat colour.
        EXPECT_GT(inkIn(backs[a], kColumnStrip).other + inkIn(backs[a], kColumnStrip).red, 500);
    }
}

TEST(CardPainterTest, UnknownValuesDrawThePlainDefaultBack) {
    QImage plain = render(0, 1);
    EXPECT_EQ(render(53, 1), plain);  // design 0 of a fresh settings record
    EXPECT_EQ(render(66, 1), plain);
    EXPECT_EQ(render(-3, 0), plain);
    EXPECT_EQ(render(200, 7), plain);
    // It is a card, not nothing: it covers what lies beneath.
    EXPECT_LT(differingShare(plain, render(-1, 1, Qt::yellow)), 0.01);
    for (int value : backValues())
        EXPECT_GT(differingShare(plain, render(value, 1)), 0.15) << value;
}

TEST(CardPainterTest, LaterCardsPaintOverEarlierOnesAndArtScales) {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    {
        QPainter painter(&image);
        CardsInit();
        CardsDraw(painter, 10, 10, 51, 0);
        CardsDraw(painter, 35, 10, 55, 1);
    }
    // Where the two overlap the back is on top.
    QImage back = render(55, 1);
    QColor overlap = image.pixelColor(60, 60);
    QColor expected = back.scaled(71, 96).pixelColor(25, 50);
    EXPECT_LT(std::abs(overlap.red() - expected.red()) + std::abs(overlap.blue() - expected.blue()),
              120);
    // Outside the cards the table stays green.
    EXPECT_EQ(image.pixelColor(150, 140), QColor(Qt::darkGreen));
    // The natural size keeps the ratio of the bigger renderings.
    EXPECT_DOUBLE_EQ(CardPainter::naturalSize.width(), 71.0);
    if (const char* sheet = std::getenv("TARVO_CARD_SHEET")) {
        QImage all(14 * 150, 5 * 200, QImage::Format_RGB32);
        all.fill(QColor(0, 128, 0));
        QPainter painter(&all);
        for (int v = 0; v < 52; ++v)
            CardPainter().draw(painter, QRectF((v % 13) * 150 + 4, (v / 13) * 200 + 4, kW, kH), v,
                               0);
        auto backs = backValues();
        for (std::size_t i = 0; i < backs.size(); ++i)
            CardPainter().draw(painter, QRectF(i * 150 + 4, 804, kW, kH), backs[i], 1);
        all.save(sheet);
    }
}

}  // namespace
}  // namespace tarvo::ui
