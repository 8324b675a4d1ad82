#pragma once

#include "data/FileError.h"
#include "shell/windows/CategoryColumns.h"

namespace tarvo {

// The category list edited in place: a description typed into a row is stored at once (a new
// row is inserted and given its number); the store's refusal is handed to the window.
class CategoryEditModel : public CategoryModel {
    Q_OBJECT
  public:
    CategoryEditModel(Store& store, QObject* parent);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Opens a blank row at the end for a new category; its row.
    int addBlankRow();
    // Drops a blank row that was never stored.
    void dropBlankRow();

  signals:
    void refused(const tarvo::FileError& error);
};

}  // namespace tarvo
