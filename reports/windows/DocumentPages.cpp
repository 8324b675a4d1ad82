#include "reports/windows/DocumentPages.h"

#include "reports/PageRenderer.h"

namespace tarvo::reports {

void DocumentPages::paint(QPainter& painter, int page) const {
    if (page >= 0 && page < pageCount())
        PageRenderer::paint(painter, document_.pages[static_cast<std::size_t>(page)]);
}

QString DocumentPages::text(int page) const {
    if (page < 0 || page >= pageCount())
        return {};
    return PageRenderer::text(document_.pages[static_cast<std::size_t>(page)]);
}

}  // namespace tarvo::reports
