#include "ui/BrowseModel.h"

#include <algorithm>

namespace tarvo::ui {

BrowseModel::BrowseModel(Store& store, std::vector<DataFile> watched, QObject* parent)
    : QAbstractTableModel(parent), store_(store), watched_(std::move(watched)) {
    subscription_ = store_.subscribe([this](DataFile file) {
        if (!ownWrite_ && std::find(watched_.begin(), watched_.end(), file) != watched_.end())
            scheduleRefresh();
    });
}

BrowseModel::~BrowseModel() {
    store_.unsubscribe(subscription_);
}

int BrowseModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return shown_;
}

bool BrowseModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < loadedCount();
}

void BrowseModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    showUpTo(shown_ + kBatch - 1);
}

void BrowseModel::showUpTo(int row) {
    const int target = std::min(row + 1, loadedCount());
    if (target <= shown_)
        return;
    beginInsertRows({}, shown_, target - 1);
    shown_ = target;
    endInsertRows();
}

void BrowseModel::refresh() {
    refreshScheduled_ = false;
    emit aboutToRefresh();
    beginResetModel();
    const int wasShown = shown_;
    load();
    shown_ = std::min(loadedCount(), std::max(kBatch, wasShown));
    endResetModel();
    emit refreshed();
}

void BrowseModel::scheduleRefresh() {
    if (refreshScheduled_)
        return;
    refreshScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (refreshScheduled_)
                refresh();
        },
        Qt::QueuedConnection);
}

int BrowseModel::locate(const QString& typed) {
    const int count = loadedCount();
    if (count == 0)
        return -1;
    int row = 0;
    while (row < count && !reaches(row, typed))
        ++row;
    row = std::min(row, count - 1);
    showUpTo(row);
    return row;
}

int BrowseModel::rowOfKey(std::int64_t key) {
    const int count = loadedCount();
    for (int row = 0; row < count; ++row) {
        if (keyOf(row) == key) {
            showUpTo(row);
            return row;
        }
    }
    return -1;
}

}  // namespace tarvo::ui
