#pragma once

#include <QSizeF>
#include <QString>

class QPainter;

namespace tarvo::ui {

// The pages a print preview shows, painted on demand onto any device whose origin is the
// paper's top-left corner.
class PreviewPages {
  public:
    virtual ~PreviewPages() = default;
    virtual QString title() const = 0;
    virtual int pageCount() const = 0;
    virtual QSizeF pageSizeMm() const = 0;  // as printed: landscape already wide
    virtual bool landscape() const = 0;
    virtual void paint(QPainter& painter, int page) const = 0;
    virtual QString text(int page) const = 0;
};

}  // namespace tarvo::ui
