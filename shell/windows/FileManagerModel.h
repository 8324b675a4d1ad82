#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "data/DataFile.h"
#include "data/FileMaintenance.h"

namespace tarvo {

// The file manager's list: one row per data file, in the store's order, with its tag, its
// record count after the last operation ("?" before any) and its disk name or error text.
class FileManagerModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { FileColumn, RecordsColumn, DiskNameColumn, ColumnCount };

    explicit FileManagerModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    DataFile file(int row) const { return rows_[static_cast<std::size_t>(row)].file; }
    bool tagged(int row) const { return rows_[static_cast<std::size_t>(row)].tagged; }
    void toggleTag(int row);
    void setAllTags(bool tagged);
    // The tagged rows in list order; the highlighted row alone when none is tagged.
    std::vector<int> rowsToRun(int highlighted) const;
    void setReport(int row, const FileReport& report);
    const FileReport& report(int row) const { return rows_[static_cast<std::size_t>(row)].report; }

  private:
    struct Row {
        DataFile file;
        bool tagged = false;
        FileReport report;
    };
    std::vector<Row> rows_;
};

}  // namespace tarvo
