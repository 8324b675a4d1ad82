#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/Category.h"
#include "data/Event.h"

namespace tarvo {

class CategoryTable;

// A category number with the description shown beside it.
struct CategoryChoice {
    std::int32_t id = 0;
    std::string description;

    friend bool operator==(const CategoryChoice&, const CategoryChoice&) = default;
};

// How a typed category number is looked up, for the event list's filter and the event form:
// a number on file is taken as it is; any other opens the category picker (positioned on the
// number), whose pick replaces it.
class CategoryLookup {
  public:
    // Opens the picker on a category number; nullopt when the operator cancels.
    using Picker = std::function<std::optional<Category>(std::int32_t start)>;

    static constexpr std::int32_t kImportCategory = 1;
    static constexpr const char* kImportDescription = "Imported";

    explicit CategoryLookup(const CategoryTable& table) : table_(table) {}

    std::optional<Category> find(std::int32_t id) const;

    // The filter after a number was typed: the category on file or picked; a cancelled picker
    // keeps the number and clears the description.
    CategoryChoice filterEntered(std::int32_t typed, const Picker& picker) const;
    // The filter after the look-up button: the pick, or the filter unchanged on a cancel.
    static CategoryChoice filterLookedUp(const CategoryChoice& current,
                                         const std::optional<Category>& picked);
    // The filter after the event form returns: the event's category and its description.
    CategoryChoice filterForEvent(const Event& event) const;
    // The filter after an import: the import category.
    static CategoryChoice filterAfterImport();

    // The event form's category field accepted: the category on file or picked; nullopt when
    // the picker was cancelled (the field keeps the focus and nothing is stored).
    std::optional<Category> fieldEntered(std::int32_t typed, const Picker& picker) const;

  private:
    const CategoryTable& table_;
};

}  // namespace tarvo
