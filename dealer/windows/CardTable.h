#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

#include "dealer/HandLayout.h"
#include "ui/CardPainter.h"

namespace tarvo {

// The green table of the dealing window with the four hands on it. Card positions are the
// table's own pixels, scaled with the widget so the cards grow with the window. Each card is
// painted once per size into an image that later paints copy, so redrawing the table costs
// little. Every card painted is recorded, so what the table shows can be checked without
// reading pixels.
class CardTable : public QWidget {
    Q_OBJECT

  public:
    struct CardDraw {
        int value;
        int mode;
        QRectF rect;  // in widget pixels
    };

    // The part of the table's coordinate space that is shown: the cards lie within it.
    static constexpr QRectF kArea{0.0, 52.0, 572.0, 386.0};

    explicit CardTable(QWidget* parent = nullptr);

    void setCards(std::vector<CardPlacement> cards);
    const std::vector<CardPlacement>& cards() const { return cards_; }
    // The cards drawn by the last paint, in drawing order.
    const std::vector<CardDraw>& lastDraws() const { return lastDraws_; }
    // Widget pixels per table pixel.
    double scale() const;
    // A widget shown in the middle of the table, between the four hands.
    void setCentreWidget(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointF toWidget(QPointF tablePoint) const;
    void placeCentreWidget();
    const QPixmap& imageOf(int value, int mode, QSize size);

    std::vector<CardPlacement> cards_;
    std::vector<CardDraw> lastDraws_;
    ui::CardPainter painter_;
    QWidget* centre_ = nullptr;
    QSize imageSize_;
    std::map<std::pair<int, int>, QPixmap> images_;
};

}  // namespace tarvo
