#include "reports/ReportDocument.h"

#include <algorithm>

namespace tarvo::reports {

std::vector<QString> ReportPage::textsIn(const QRectF& area) const {
    std::vector<const ReportElement*> found;
    for (const auto& element : elements)
        if (element.isText() && area.contains(element.rect.topLeft()))
            found.push_back(&element);
    std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    std::vector<QString> texts;
    for (const auto* element : found)
        texts.push_back(element->text);
    return texts;
}

}  // namespace tarvo::reports
