#pragma once

#include <QFont>
#include <QString>

#include "reports/ReportDocument.h"

class QPainter;
class QPaintDevice;

namespace tarvo::reports {

// Paints report pages with QPainter onto any paint device whose origin is the paper's top-left
// corner (a PDF writer or printer with no margins, an image, a preview). Millimetres become
// device units by the device's resolution; texts are never clipped by their boxes.
class PageRenderer {
  public:
    static void paint(QPainter& painter, const ReportPage& page);
    // The page's texts as lines, top to bottom, texts of one line left to right.
    static QString text(const ReportPage& page);

    // The face for a report font: Arial metrics (Liberation Sans), suits and tick from a face
    // that has them.
    static QFont font(const ReportFont& font);
    // The point size at which `text` fits `widthMm` in `font` on `device` (the font's own size
    // when it already fits).
    static double fittingPoints(const QString& text, const ReportFont& font, double widthMm,
                                QPaintDevice* device);
};

}  // namespace tarvo::reports
