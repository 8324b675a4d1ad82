#include "shell/windows/CategoryColumns.h"

namespace tarvo {

CategoryModel* makeCategoryModel(Store& store, bool withNumber, QObject* parent) {
    std::vector<CategoryModel::Column> columns{
        {QStringLiteral("Description"),
         [](const Category& c) { return QString::fromStdString(c.description); }}};
    if (withNumber)
        columns.push_back({QStringLiteral("Number"),
                           [](const Category& c) { return QString::number(c.id); },
                           Qt::AlignRight | Qt::AlignVCenter});
    return new CategoryModel(
        store, {DataFile::Category}, std::move(columns),
        [](Store& s) { return s.categories().byDescription(); },
        [](const Category& c) { return static_cast<std::int64_t>(c.id); },
        [](const Category& c, const QString& typed) {
            return QString::fromStdString(c.description).compare(typed, Qt::CaseInsensitive) >= 0;
        },
        parent);
}

}  // namespace tarvo
