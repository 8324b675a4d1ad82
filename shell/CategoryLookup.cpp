#include "shell/CategoryLookup.h"

#include "data/CategoryTable.h"

namespace tarvo {

std::optional<Category> CategoryLookup::find(std::int32_t id) const {
    if (id <= 0)
        return std::nullopt;
    return table_.fetch(id);
}

CategoryChoice CategoryLookup::filterEntered(std::int32_t typed, const Picker& picker) const {
    if (auto category = fieldEntered(typed, picker))
        return {category->id, category->description};
    return {typed, {}};
}

CategoryChoice CategoryLookup::filterLookedUp(const CategoryChoice& current,
                                              const std::optional<Category>& picked) {
    if (!picked)
        return current;
    return {picked->id, picked->description};
}

CategoryChoice CategoryLookup::filterForEvent(const Event& event) const {
    auto category = find(event.category);
    return {event.category, category ? category->description : std::string()};
}

CategoryChoice CategoryLookup::filterAfterImport() {
    return {kImportCategory, kImportDescription};
}

std::optional<Category> CategoryLookup::fieldEntered(std::int32_t typed,
                                                     const Picker& picker) const {
    if (auto category = find(typed))
        return category;
    if (!picker)
        return std::nullopt;
    return picker(typed);
}

}  // namespace tarvo
