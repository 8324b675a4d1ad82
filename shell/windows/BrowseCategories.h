#pragma once

#include <QWidget>

namespace tarvo {

class AppContext;
class CategoryEditModel;
class Store;
namespace ui {
class BrowseTable;
}

// "Event Categories": the categories by description, edited in place in the list. The cursor
// keys move to the next or previous row and keep editing. A category that events use cannot be
// deleted.
class BrowseCategories : public QWidget {
    Q_OBJECT
  public:
    BrowseCategories(AppContext& context, QWidget* parent);
    ~BrowseCategories() override;

    ui::BrowseTable* list() const { return list_; }
    CategoryEditModel* model() const { return model_; }

    void insertCategory();
    void changeCategory();
    void deleteCategory();

  private:
    void editRow(int row);
    void closeWindow();

    AppContext& context_;
    Store* store_;
    CategoryEditModel* model_;
    ui::BrowseTable* list_;
};

}  // namespace tarvo
