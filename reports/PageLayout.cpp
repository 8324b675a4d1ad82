#include "reports/PageLayout.h"

#include <cmath>

namespace tarvo::reports {

namespace {
// Whole cells of `size` in `room`; a hair of tolerance so 4 x 55 fits 220 exactly.
int wholeCells(double room, double size) {
    if (!(size > 0) || !(room > 0))
        return 0;
    return static_cast<int>(std::floor(room / size + 1e-9));
}
}  // namespace

int PageLayout::across() const {
    return wholeCells(body.width(), cell.width());
}

int PageLayout::down() const {
    return wholeCells(body.height(), cell.height());
}

QPointF PageLayout::cellOrigin(int slot) const {
    const int columns = across();
    if (columns <= 0)
        return body.topLeft();
    return body.topLeft() +
           QPointF((slot % columns) * cell.width(), (slot / columns) * cell.height());
}

}  // namespace tarvo::reports
