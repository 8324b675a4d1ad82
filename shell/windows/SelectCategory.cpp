#include "shell/windows/SelectCategory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Store.h"
#include "shell/windows/CategoryColumns.h"
#include "ui/BrowseTable.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"

namespace tarvo {

SelectCategory::SelectCategory(Store& store, std::int32_t start, QWidget* parent)
    : QDialog(parent),
      list_(new ui::BrowseTable(this)),
      selectButton_(ui::makeButton(QStringLiteral("&Select"), this)) {
    setObjectName(QStringLiteral("SelectCategory"));
    setWindowTitle(QStringLiteral("Select Category"));
    auto* model = makeCategoryModel(store, true, this);
    list_->setBrowseModel(model);
    list_->setRequestsEnabled(false);
    list_->setAccessibleName(QStringLiteral("Categories"));
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    if (start <= 0 || !list_->highlightKey(start))
        list_->highlightRow(0);

    auto* close = ui::makeButton(QStringLiteral("&Close"), this);
    selectButton_->setDefault(true);
    connect(selectButton_, &QPushButton::clicked, this, &SelectCategory::select);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QAbstractItemView::doubleClicked, this, &SelectCategory::select);
    connect(list_, &ui::BrowseTable::highlightChanged, this,
            [this](int row) { selectButton_->setEnabled(row >= 0); });
    selectButton_->setEnabled(list_->highlightedRow() >= 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(selectButton_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(380, 360);
}

void SelectCategory::select() {
    const int row = list_->highlightedRow();
    if (row < 0)
        return;
    chosen_ = static_cast<CategoryModel*>(list_->browseModel())->record(row);
    accept();
}

std::optional<Category> SelectCategory::pick(Store& store, std::int32_t start, QWidget* parent) {
    // On the heap and watched: the window under it may go while the list runs its loop.
    QPointer<SelectCategory> picker = new SelectCategory(store, start, parent);
    const int result = ui::runModal(*picker);
    std::optional<Category> chosen;
    if (picker && result == QDialog::Accepted)
        chosen = picker->chosen();
    delete picker.data();
    return chosen;
}

}  // namespace tarvo
