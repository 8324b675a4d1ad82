#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "data/DataFile.h"
#include "data/Store.h"

namespace tarvo::ui {

// A browse list: a table model over a store query, in one key order, with an optional filter in
// the query. Rows are shown in batches as the view scrolls (canFetchMore / fetchMore), so a long
// list shows its first rows at once. The model reruns its query after the store reports a change
// to a file it watches, once per turn of the event loop however many changes came.
class BrowseModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kBatch = 256;

    BrowseModel(Store& store, std::vector<DataFile> watched, QObject* parent);
    ~BrowseModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Rows the query gave, shown or not yet.
    int total() const { return loadedCount(); }
    // Reruns the query now.
    void refresh();
    // Makes rows up to `row` shown.
    void showUpTo(int row);

    // The locator: the first row the typed text reaches in the list's order (the last row when
    // it reaches none); -1 for an empty list. Rows up to it are shown.
    int locate(const QString& typed);
    // The unique key of a row, and the row of a key (-1 when it is gone).
    virtual std::int64_t keyOf(int row) const = 0;
    int rowOfKey(std::int64_t key);

  signals:
    void aboutToRefresh();
    void refreshed();

  protected:
    virtual void load() = 0;
    virtual int loadedCount() const = 0;
    virtual bool reaches(int row, const QString& typed) const = 0;
    Store& store() { return store_; }
    // Runs a write of the model's own (already shown in its rows) without reading the list
    // again afterwards, so an editor open in the list stays open.
    template <typename Write>
    auto writeQuietly(Write write) {
        ownWrite_ = true;
        auto result = write();
        ownWrite_ = false;
        return result;
    }

  private:
    void scheduleRefresh();

    Store& store_;
    std::vector<DataFile> watched_;
    Store::Subscription subscription_ = 0;
    bool refreshScheduled_ = false;
    bool ownWrite_ = false;
    int shown_ = 0;
};

}  // namespace tarvo::ui
