#include "shell/DefaultRecords.h"

namespace tarvo {

LabelLayout DefaultRecords::labelLayout() {
    LabelLayout layout;
    layout.id = 1;
    layout.labelType = "4x2";
    layout.pageWidth = Decimal::fromWhole(210, 2);
    layout.pageHeight = Decimal::fromWhole(297, 2);
    layout.labelWidth = Decimal::fromWhole(94, 2);
    layout.labelHeight = Decimal::fromWhole(74, 2);
    layout.topMargin = Decimal::fromWhole(5, 2);
    layout.leftMargin = Decimal::fromWhole(22, 2);
    layout.fontSize = 12;
    return layout;
}

std::vector<Category> DefaultRecords::categories() {
    const char* names[] = {"Imported",
                           "Teaching",
                           "Tournaments - Open",
                           "Tournaments - Intermediate",
                           "Tournaments - Junior",
                           "Monday Nights",
                           "Tuesday Nights",
                           "Wednesday Nights",
                           "Thursday Nights",
                           "Friday Nights"};
    std::vector<Category> categories;
    std::int32_t id = 1;
    for (const char* name : names)
        categories.push_back({id++, name});
    return categories;
}

}  // namespace tarvo
