#include "reports/PageRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <map>

namespace tarvo::reports {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kSmallestPoints = 4;

int alignmentFlags(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

QRectF toDevice(const QRectF& mm, double sx, double sy) {
    return QRectF(mm.left() * sx, mm.top() * sy, mm.width() * sx, mm.height() * sy);
}
}  // namespace

QFont PageRenderer::font(const ReportFont& font) {
    QFont qfont;
    if (font.symbols)
        qfont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    else
        qfont.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans")});
    qfont.setPointSizeF(font.points > 0 ? font.points : 10);
    qfont.setBold(font.bold);
    qfont.setKerning(false);
    return qfont;
}

double PageRenderer::fittingPoints(const QString& text, const ReportFont& reportFont,
                                   double widthMm, QPaintDevice* device) {
    QFont qfont = font(reportFont);
    double points = qfont.pointSizeF();
    const double room = widthMm * device->logicalDpiX() / kMmPerInch;
    for (int step = 0; step < 4 && points > kSmallestPoints; ++step) {
        qfont.setPointSizeF(points);
        const double width = QFontMetricsF(qfont, device).horizontalAdvance(text);
        if (width <= room)
            break;
        points = std::max(kSmallestPoints, points * room / width * 0.98);
    }
    return points;
}

void PageRenderer::paint(QPainter& painter, const ReportPage& page) {
    QPaintDevice* device = painter.device();
    const double sx = device->logicalDpiX() / kMmPerInch;
    const double sy = device->logicalDpiY() / kMmPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const auto& element : page.elements) {
        switch (element.kind) {
            case ReportElement::Kind::Box:
            case ReportElement::Kind::Line: {
                QPen pen(Qt::black);
                pen.setWidthF(std::max(1.0, element.lineWidth * sx));
                painter.setPen(pen);
                const QRectF rect = toDevice(element.rect, sx, sy);
                if (element.kind == ReportElement::Kind::Box)
                    painter.drawRect(rect);
                else
                    painter.drawLine(rect.topLeft(), rect.bottomRight());
                break;
            }
            case ReportElement::Kind::Text: {
                if (element.text.isEmpty())
                    break;
                QFont qfont = font(element.font);
                if (element.fitWidth)
                    qfont.setPointSizeF(
                        fittingPoints(element.text, element.font, element.rect.width(), device));
                painter.setFont(qfont);
                painter.setPen(Qt::black);
                painter.drawText(toDevice(element.rect, sx, sy),
                                 alignmentFlags(element.align) | Qt::AlignTop | Qt::TextDontClip |
                                     Qt::TextSingleLine,
                                 element.text);
                break;
            }
        }
    }
    painter.restore();
}

QImage PageRenderer::image(const ReportDocument& document, int page, double dotsPerInch) {
    const QSizeF mm = document.pageSize;
    QImage picture(qRound(mm.width() * dotsPerInch / kMmPerInch),
                   qRound(mm.height() * dotsPerInch / kMmPerInch), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(Qt::white);
    if (page >= 0 && page < document.pageCount()) {
        QPainter painter(&picture);
        paint(painter, document.pages[static_cast<std::size_t>(page)]);
    }
    return picture;
}

QString PageRenderer::text(const ReportPage& page) {
    // Texts whose tops lie within a millimetre share a line.
    std::multimap<double, const ReportElement*> byTop;
    for (const auto& element : page.elements)
        if (element.isText() && !element.text.trimmed().isEmpty())
            byTop.emplace(element.rect.top(), &element);
    QString out;
    std::vector<const ReportElement*> line;
    double lineTop = -1000;
    auto flush = [&] {
        if (line.empty())
            return;
        std::stable_sort(line.begin(), line.end(),
                         [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList words;
        for (const auto* element : line)
            words << element->text.trimmed();
        out += words.join(QStringLiteral("  ")) + QLatin1Char('\n');
        line.clear();
    };
    for (const auto& [top, element] : byTop) {
        if (top - lineTop > 1.0) {
            flush();
            lineTop = top;
        }
        line.push_back(element);
    }
    flush();
    return out;
}

}  // namespace tarvo::reports
