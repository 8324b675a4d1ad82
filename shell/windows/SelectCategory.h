#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

#include "data/Category.h"

class QPushButton;

namespace tarvo {

class Store;
namespace ui {
class BrowseTable;
}

// "Select Category": the categories by description with a locator; "Select" or a double click
// returns the highlighted one, closing returns nothing.
class SelectCategory : public QDialog {
    Q_OBJECT
  public:
    SelectCategory(Store& store, std::int32_t start, QWidget* parent);

    // Runs the picker positioned on `start`.
    static std::optional<Category> pick(Store& store, std::int32_t start, QWidget* parent);

    std::optional<Category> chosen() const { return chosen_; }
    ui::BrowseTable* list() const { return list_; }

  private:
    void select();

    ui::BrowseTable* list_;
    QPushButton* selectButton_;
    std::optional<Category> chosen_;
};

}  // namespace tarvo
