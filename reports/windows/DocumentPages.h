#pragma once

#include "reports/ReportDocument.h"
#include "ui/PreviewPages.h"

namespace tarvo::reports {

// A report's pages as the print preview sees them.
class DocumentPages : public ui::PreviewPages {
  public:
    explicit DocumentPages(ReportDocument document) : document_(std::move(document)) {}

    QString title() const override { return document_.title; }
    int pageCount() const override { return document_.pageCount(); }
    QSizeF pageSizeMm() const override { return document_.pageSize; }
    bool landscape() const override { return document_.landscape; }
    void paint(QPainter& painter, int page) const override;
    QString text(int page) const override;

  private:
    ReportDocument document_;
};

}  // namespace tarvo::reports
