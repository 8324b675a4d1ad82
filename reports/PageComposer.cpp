#include "reports/PageComposer.h"

#include <stdexcept>

namespace tarvo::reports {

PageComposer::PageComposer(PageLayout layout, Fields pageFields)
    : layout_(std::move(layout)), pageFields_(std::move(pageFields)) {
    if (layout_.perPage() <= 0)
        throw std::invalid_argument("No cell of the layout fits its page.");
    document_.title = layout_.name;
    document_.pageSize = layout_.pageSize();
    document_.landscape = layout_.landscape;
}

void PageComposer::place(const Band& band, QPointF origin, const Fields& record,
                         const Fields& pageFields, ReportPage& page) {
    for (const auto& element : band.elements) {
        ReportElement placed = element.movedBy(origin);
        if (!placed.field.isEmpty()) {
            auto found = record.constFind(placed.field);
            if (found != record.constEnd())
                placed.text = *found;
            else
                placed.text = pageFields.value(placed.field);
        }
        if (placed.maxChars > 0 && placed.text.size() > placed.maxChars)
            placed.text.truncate(placed.maxChars);
        page.elements.push_back(std::move(placed));
    }
}

void PageComposer::openPage() {
    document_.pages.emplace_back();
    ReportPage& page = document_.pages.back();
    place(layout_.header, layout_.header.origin, {}, pageFields_, page);
    place(layout_.footer, layout_.footer.origin, {}, pageFields_, page);
}

void PageComposer::addCell(const Fields& record) {
    const int slot = cells_ % layout_.perPage();
    if (slot == 0)
        openPage();
    place(layout_.cellBand, layout_.cellOrigin(slot), record, pageFields_, document_.pages.back());
    ++cells_;
}

ReportDocument PageComposer::finish() {
    return std::move(document_);
}

bool composeWithProgress(int count, const std::function<void(int index)>& add,
                         const std::function<bool(int percent)>& progress) {
    for (int i = 0; i < count; ++i) {
        add(i);
        if (progress && !progress(count > 0 ? (i + 1) * 100 / count : 100))
            return false;
    }
    return true;
}

}  // namespace tarvo::reports
