#include "reports/PageRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace tarvo::reports {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kSmallestPoints = 4;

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
    // Fonts and their metrics made once a page for each size in use.
    std::map<std::tuple<double, bool, bool>, std::pair<QFont, QFontMetricsF>> fonts;
    auto fontFor = [&](const ReportFont& wanted) -> const std::pair<QFont, QFontMetricsF>& {
        const auto key = std::make_tuple(wanted.points, wanted.bold, wanted.symbols);
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            QFont made = font(wanted);
            found = fonts.emplace(key, std::make_pair(made, QFontMetricsF(made, device))).first;
        }
        return found->second;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    painter.setPen(pen);  // texts take its colour; boxes and lines its width too
    const QFont* currentFont = nullptr;
    // The painter's state changes only when it must: each change costs the PDF engine.
    auto usePen = [&](double width) {
        if (pen.widthF() != width) {
            pen.setWidthF(width);
            painter.setPen(pen);
        }
    };
    for (const auto& element : page.elements) {
        if (element.kind != ReportElement::Kind::Text) {
            usePen(std::max(1.0, element.lineWidth * sx));
            const QRectF rect = toDevice(element.rect, sx, sy);
            if (element.kind == ReportElement::Kind::Box)
                painter.drawRect(rect);
            else
                painter.drawLine(rect.topLeft(), rect.bottomRight());
            continue;
        }
        if (element.text.isEmpty())
            continue;
        ReportFont wanted = element.font;
        const QRectF box = toDevice(element.rect, sx, sy);
        double width = fontFor(wanted).second.horizontalAdvance(element.text);
        if (element.fitWidth && width > box.width()) {
            wanted.points = fittingPoints(element.text, wanted, element.rect.width(), device);
            width = fontFor(wanted).second.horizontalAdvance(element.text);
        }
        const auto& [qfont, metrics] = fontFor(wanted);
        // Drawn at a point, so nothing clips it; the box only places it.
        double x = box.left();
        if (element.align == Align::Right)
            x = box.right() - width;
        else if (element.align == Align::Centre)
            x = box.left() + (box.width() - width) / 2;
        if (currentFont != &qfont) {
            painter.setFont(qfont);
            currentFont = &qfont;
        }
        // Texts of different faces and sizes on one line share the baseline their layout gives.
        const double y = element.baseline > 0 ? box.top() + element.baseline * sy
                                              : box.top() + metrics.ascent();
        painter.drawText(QPointF(x, y), element.text);
    }
    painter.restore();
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
