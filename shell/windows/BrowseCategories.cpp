#include "shell/windows/BrowseCategories.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/windows/CategoryEditModel.h"
#include "ui/BrowseTable.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/UpdateForm.h"

namespace tarvo {

namespace {
// Up and Down in an open editor store the row and go on editing the next one.
class RowHoppingDelegate : public QStyledItemDelegate {
  public:
    using Hop = std::function<void(int delta)>;
    RowHoppingDelegate(Hop hop, QObject* parent)
        : QStyledItemDelegate(parent), hop_(std::move(hop)) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                hop_(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    Hop hop_;
};
}  // namespace

BrowseCategories::BrowseCategories(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("BrowseCategories"));
    setWindowTitle(QStringLiteral("Event Categories"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto opened = context_.openStore();
    if (!opened)
        throw std::runtime_error(opened.error().text);
    store_ = opened.value();
    if (auto damage = store_->damageOf({DataFile::Category}))
        ui::MessageBox::show(parent, damage->title, damage->text, ui::Message::Icon::Warning);

    model_ = new CategoryEditModel(*store_, this);
    list_ = new ui::BrowseTable(this);
    list_->setBrowseModel(model_);
    list_->setAccessibleName(QStringLiteral("Categories"));
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Typing searches the list; editing starts with F2, a double click or the button.
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    list_->setItemDelegate(new RowHoppingDelegate(
        [this](int delta) { editRow(list_->highlightedRow() + delta); }, list_));
    // A new row left without a description (Esc, or another row clicked) goes away.
    connect(list_->itemDelegate(), &QAbstractItemDelegate::closeEditor, model_,
            &CategoryEditModel::dropBlankRow);
    connect(model_, &CategoryEditModel::refused, this,
            [this](const FileError& error) { ui::showStoreError(this, error); });
    connect(list_, &ui::BrowseTable::insertRequested, this, &BrowseCategories::insertCategory);
    connect(list_, &ui::BrowseTable::deleteRequested, this, &BrowseCategories::deleteCategory);

    auto* insert = ui::makeButton(QStringLiteral("Insert New Category"), this,
                                  QStringLiteral("Type the description of a new category"));
    auto* change = ui::makeButton(QStringLiteral("Change Category Details"), this,
                                  QStringLiteral("Edit the highlighted category"));
    auto* remove = ui::makeButton(QStringLiteral("Delete Category"), this,
                                  QStringLiteral("Delete the highlighted category"));
    auto* exit = ui::makeButton(QStringLiteral("Exit"), this);
    connect(insert, &QPushButton::clicked, this, &BrowseCategories::insertCategory);
    connect(change, &QPushButton::clicked, this, &BrowseCategories::changeCategory);
    connect(remove, &QPushButton::clicked, this, &BrowseCategories::deleteCategory);
    connect(exit, &QPushButton::clicked, this, &BrowseCategories::closeWindow);
    auto updateButtons = [change, remove, this] {
        const bool any = list_->highlightedRow() >= 0;
        change->setEnabled(any);
        remove->setEnabled(any);
    };
    connect(list_, &ui::BrowseTable::highlightChanged, this, updateButtons);
    updateButtons();

    auto* buttons = new QVBoxLayout;
    for (auto* button : {insert, change, remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

BrowseCategories::~BrowseCategories() {
    delete list_;
    delete model_;
    context_.releaseStore();
}

void BrowseCategories::editRow(int row) {
    if (row < 0 || row >= model_->total())
        return;
    list_->highlightRow(row);
    list_->edit(model_->index(row, 0));
}

void BrowseCategories::insertCategory() {
    editRow(model_->addBlankRow());
}

void BrowseCategories::changeCategory() {
    editRow(list_->highlightedRow());
}

void BrowseCategories::deleteCategory() {
    const int row = list_->highlightedRow();
    if (row < 0)
        return;
    const Category category = model_->record(row);
    if (category.id == 0) {
        model_->dropBlankRow();
        return;
    }
    if (ui::MessageBox::show(this, ui::UpdateForm::kConfirmTitle, ui::UpdateForm::kConfirmText,
                             ui::Message::Icon::Question, "&Yes|&No", 2) != 1)
        return;
    if (auto removed = store_->categories().remove(category.id); !removed)
        ui::showStoreError(this, removed.error());
}

void BrowseCategories::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

}  // namespace tarvo
