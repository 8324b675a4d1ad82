#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "reports/ReportElement.h"

namespace tarvo::reports {

// One finished page: every element placed on the paper, every text filled in.
struct ReportPage {
    std::vector<ReportElement> elements;

    // The texts whose box starts inside `area` (millimetres), top to bottom, left to right.
    std::vector<QString> textsIn(const QRectF& area) const;
};

// The pages of one run of a report, ready for any paint device.
struct ReportDocument {
    QString title;
    QSizeF pageSize{210, 297};  // millimetres as printed (landscape already swapped)
    bool landscape = false;
    std::vector<ReportPage> pages;
    bool cancelled = false;

    int pageCount() const { return static_cast<int>(pages.size()); }
    bool empty() const { return pages.empty(); }
};

}  // namespace tarvo::reports
