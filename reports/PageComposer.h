#pragma once

#include <functional>

#include "reports/PageLayout.h"
#include "reports/ReportDocument.h"

namespace tarvo::reports {

// Fills a layout from records into pages: one cell per record, across, then down, then onto a
// new page, each page with its header and footer filled from the page fields.
class PageComposer {
  public:
    // Throws std::invalid_argument when not one cell fits the body.
    PageComposer(PageLayout layout, Fields pageFields);

    void addCell(const Fields& record);
    // Closes the last page; the composer is spent afterwards.
    ReportDocument finish();

    int cellCount() const { return cells_; }
    const PageLayout& layout() const { return layout_; }

    // Places a band at `origin`, texts from `record` (then the page fields), cut and copied.
    static void place(const Band& band, QPointF origin, const Fields& record,
                      const Fields& pageFields, ReportPage& page);

  private:
    void openPage();

    PageLayout layout_;
    Fields pageFields_;
    ReportDocument document_;
    int cells_ = 0;
};

// Runs `add` for each of `count` records with a progress report after each; the report returns
// false to stop (Cancel). True when every record was added.
bool composeWithProgress(int count, const std::function<void(int index)>& add,
                         const std::function<bool(int percent)>& progress);

}  // namespace tarvo::reports
