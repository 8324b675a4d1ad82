#pragma once

#include <vector>

#include "data/Category.h"
#include "ui/RecordBrowseModel.h"

namespace tarvo {

using CategoryModel = ui::RecordBrowseModel<Category>;

// A list of the categories in CAT:K_Desc order with a locator on the description; with the
// number as a second column when `withNumber`.
CategoryModel* makeCategoryModel(Store& store, bool withNumber, QObject* parent);

}  // namespace tarvo
