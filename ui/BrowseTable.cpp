#include "ui/BrowseTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "ui/BrowseModel.h"

namespace tarvo::ui {

BrowseTable::BrowseTable(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTabKeyNavigation(false);
}

void BrowseTable::setBrowseModel(BrowseModel* model) {
    model_ = model;
    setModel(model);
    connect(model, &BrowseModel::aboutToRefresh, this, &BrowseTable::rememberHighlight);
    connect(model, &BrowseModel::refreshed, this, &BrowseTable::restoreHighlight);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit highlightChanged(current.isValid() ? current.row() : -1);
            });
    restoreHighlight();
}

int BrowseTable::highlightedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::int64_t BrowseTable::highlightedKey() const {
    const int row = highlightedRow();
    return row >= 0 && model_ ? model_->keyOf(row) : -1;
}

void BrowseTable::highlightRow(int row) {
    if (!model_)
        return;
    if (row < 0 || model_->total() == 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
        emit highlightChanged(-1);
        return;
    }
    row = std::min(row, model_->total() - 1);
    model_->showUpTo(row);
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

bool BrowseTable::highlightKey(std::int64_t key) {
    if (!model_)
        return false;
    const int row = model_->rowOfKey(key);
    if (row < 0)
        return false;
    highlightRow(row);
    return true;
}

void BrowseTable::rememberHighlight() {
    keptRow_ = highlightedRow();
    keptKey_ = highlightedKey();
}

void BrowseTable::restoreHighlight() {
    if (keptKey_ >= 0 && highlightKey(keptKey_))
        return;
    highlightRow(model_ && model_->total() > 0 ? std::max(keptRow_, 0) : -1);
}

void BrowseTable::keyboardSearch(const QString& search) {
    if (!model_ || search.isEmpty())
        return;
    if (!locatorKept_ &&
        (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()))
        typed_.clear();
    sinceTyped_.start();
    locate(typed_ + search);
}

void BrowseTable::locate(const QString& typed) {
    typed_ = typed;
    emit locatorChanged(typed_);
    if (typed_.isEmpty())
        return;
    const int row = model_->locate(typed_);
    if (row >= 0)
        highlightRow(row);
}

void BrowseTable::focusOutEvent(QFocusEvent* event) {
    if (locatorKept_ && !typed_.isEmpty())
        locate(QString());
    QTableView::focusOutEvent(event);
}

void BrowseTable::keyPressEvent(QKeyEvent* event) {
    if (locatorKept_ && model_ && !typed_.isEmpty() && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape)) {
        locate(event->key() == Qt::Key_Escape ? QString() : typed_.chopped(1));
        return;
    }
    if (requests_ && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Insert) {
            emit insertRequested();
            return;
        }
        if (event->key() == Qt::Key_Delete && highlightedRow() >= 0) {
            emit deleteRequested();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            highlightedRow() >= 0) {
            emit changeRequested();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void BrowseTable::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (requests_ && highlightedRow() >= 0)
        emit changeRequested();
}

}  // namespace tarvo::ui
