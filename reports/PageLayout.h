#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "reports/ReportElement.h"

namespace tarvo::reports {

// Field name -> value, as a record fills a band ("HAN:NUMBER" -> "7").
using Fields = QHash<QString, QString>;

// A band of a layout: its top-left corner on the page and what it holds, relative to that corner.
struct Band {
    QPointF origin;
    std::vector<ReportElement> elements;

    void add(ReportElement element) { elements.push_back(std::move(element)); }
    bool empty() const { return elements.empty(); }
};

// A page layout as data: the paper, a header and a footer printed on every page, and a body
// that repeating cells fill across, then down, then onto a new page.
struct PageLayout {
    QString name;
    QSizeF paper{210, 297};  // portrait millimetres; landscape swaps them
    bool landscape = false;
    Band header;
    QRectF body;
    QSizeF cell;
    Band cellBand;  // elements relative to each cell's corner; its origin is unused
    Band footer;

    QSizeF pageSize() const { return landscape ? paper.transposed() : paper; }
    // Whole cells that fit the body across and down; 0 when a cell is larger than the body or
    // has no size.
    int across() const;
    int down() const;
    int perPage() const { return across() * down(); }
    // Top-left corner of the cell in place `slot` (0-based, across first) on a page.
    QPointF cellOrigin(int slot) const;
};

}  // namespace tarvo::reports
