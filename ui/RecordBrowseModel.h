#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ui/BrowseModel.h"

namespace tarvo::ui {

// A browse list of records of one kind: its columns, its query (which holds the key order and
// the filter), the key of a record and the locator's test.
template <typename Row>
class RecordBrowseModel : public BrowseModel {
  public:
    struct Column {
        QString title;
        std::function<QString(const Row&)> text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    using Query = std::function<std::vector<Row>(Store&)>;
    using Key = std::function<std::int64_t(const Row&)>;
    // Whether a record is at or past the typed text in the list's order.
    using Locator = std::function<bool(const Row&, const QString&)>;

    RecordBrowseModel(Store& store, std::vector<DataFile> watched, std::vector<Column> columns,
                      Query query, Key key, Locator locator, QObject* parent)
        : BrowseModel(store, std::move(watched), parent),
          columns_(std::move(columns)),
          query_(std::move(query)),
          key_(std::move(key)),
          locator_(std::move(locator)) {
        refresh();
    }

    // A new filter or order; the list is read again.
    void setQuery(Query query) {
        query_ = std::move(query);
        refresh();
    }

    const Row& record(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    std::int64_t keyOf(int row) const override { return key_(record(row)); }

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
            return {};
        const Column& column = columns_.at(static_cast<std::size_t>(index.column()));
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return column.text(record(index.row()));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column.alignment);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(columns_.size()))
            return QAbstractTableModel::headerData(section, orientation, role);
        const Column& column = columns_.at(static_cast<std::size_t>(section));
        if (role == Qt::DisplayRole)
            return column.title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column.alignment);
        return {};
    }

  protected:
    void load() override { rows_ = query_ ? query_(store()) : std::vector<Row>{}; }
    int loadedCount() const override { return static_cast<int>(rows_.size()); }
    bool reaches(int row, const QString& typed) const override {
        return !locator_ || locator_(record(row), typed);
    }
    std::vector<Row>& rows() { return rows_; }

  private:
    std::vector<Column> columns_;
    Query query_;
    Key key_;
    Locator locator_;
    std::vector<Row> rows_;
};

}  // namespace tarvo::ui
