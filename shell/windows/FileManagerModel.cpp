#include "shell/windows/FileManagerModel.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace tarvo {

FileManagerModel::FileManagerModel(QObject* parent) : QAbstractTableModel(parent) {
    for (DataFile file : kAllDataFiles)
        rows_.push_back({file, false, {}});
}

int FileManagerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileManagerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileManagerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case FileColumn:
                return QString::fromUtf8(
                    dataFileInfo(row.file).label.data(),
                    static_cast<qsizetype>(dataFileInfo(row.file).label.size()));
            case RecordsColumn:
                return QString::fromStdString(row.report.records);
            case DiskNameColumn:
                return QString::fromStdString(row.report.diskName);
            default:
                return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == FileColumn) {
        QStyle* style = QApplication::style();
        return style->standardIcon(row.tagged ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon);
    }
    if (role == Qt::AccessibleTextRole && index.column() == FileColumn)
        return data(index, Qt::DisplayRole).toString() +
               (row.tagged ? QStringLiteral(", tagged") : QString());
    if (role == Qt::TextAlignmentRole && index.column() == RecordsColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::UserRole)
        return row.tagged;
    return {};
}

QVariant FileManagerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case FileColumn:
            return QStringLiteral("File");
        case RecordsColumn:
            return QStringLiteral("Records");
        case DiskNameColumn:
            return QStringLiteral("Disk name");
        default:
            return {};
    }
}

void FileManagerModel::toggleTag(int row) {
    if (row < 0 || row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)].tagged = !rows_[static_cast<std::size_t>(row)].tagged;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void FileManagerModel::setAllTags(bool tagged) {
    for (Row& row : rows_)
        row.tagged = tagged;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

std::vector<int> FileManagerModel::rowsToRun(int highlighted) const {
    std::vector<int> rows;
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)].tagged)
            rows.push_back(i);
    if (rows.empty() && highlighted >= 0 && highlighted < rowCount())
        rows.push_back(highlighted);
    return rows;
}

void FileManagerModel::setReport(int row, const FileReport& report) {
    if (row < 0 || row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)].report = report;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

}  // namespace tarvo
