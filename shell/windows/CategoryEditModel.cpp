#include "shell/windows/CategoryEditModel.h"

#include "data/Store.h"

namespace tarvo {

namespace {
std::vector<CategoryModel::Column> descriptionColumn() {
    return {{QStringLiteral("Description"),
             [](const Category& c) { return QString::fromStdString(c.description); }}};
}
}  // namespace

CategoryEditModel::CategoryEditModel(Store& store, QObject* parent)
    : CategoryModel(
          store, {DataFile::Category}, descriptionColumn(),
          [](Store& s) { return s.categories().byDescription(); },
          [](const Category& c) { return static_cast<std::int64_t>(c.id); },
          [](const Category& c, const QString& typed) {
              return QString::fromStdString(c.description).compare(typed, Qt::CaseInsensitive) >= 0;
          },
          parent) {}

Qt::ItemFlags CategoryEditModel::flags(const QModelIndex& index) const {
    return CategoryModel::flags(index) | Qt::ItemIsEditable;
}

bool CategoryEditModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= total())
        return false;
    Category category = record(index.row());
    const std::string description = value.toString().trimmed().toStdString();
    if (description.empty()) {
        if (category.id == 0)
            dropBlankRow();
        return false;
    }
    if (description == category.description)
        return false;
    category.description = description;
    if (category.id == 0) {
        auto inserted = writeQuietly([&] { return store().categories().insert(category); });
        if (!inserted) {
            emit refused(inserted.error());
            return false;
        }
        category = inserted.value();
    } else {
        auto updated = writeQuietly([&] { return store().categories().update(category); });
        if (!updated) {
            emit refused(updated.error());
            return false;
        }
    }
    const bool added = record(index.row()).id == 0;
    rows()[static_cast<std::size_t>(index.row())] = category;
    emit dataChanged(index, index);
    // A new category takes its place in description order (the list keeps it highlighted).
    if (added)
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    return true;
}

int CategoryEditModel::addBlankRow() {
    rows().push_back(Category{});
    const int row = total() - 1;
    showUpTo(row);
    return row;
}

void CategoryEditModel::dropBlankRow() {
    if (total() > 0 && record(total() - 1).id == 0)
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
}

}  // namespace tarvo
