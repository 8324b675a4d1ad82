#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <QDialog>

#include "hands/HandExporter.h"

class QComboBox;
class QLabel;

namespace tarvo {

class AppContext;
class Store;

// "Export Hand to Disk File.": shows the event and where its deal file will go, lets the
// operator change the folder (choose one or make a sub-folder), the name and the format, and
// writes the file on "&Export Now".
class ChooseFileName : public QDialog {
    Q_OBJECT
  public:
    ChooseFileName(AppContext& context, std::int32_t event, QWidget* parent);
    ~ChooseFileName() override;

    void run();
    void saveToFolder();
    void createNewFolder();
    void renameExportFile();
    void exportNow();

    // The full path the file will be saved as.
    std::filesystem::path destination() const;
    QLabel* destinationLine() const { return destination_; }
    QComboBox* formatChoice() const { return format_; }

  private:
    void buildExportName();
    DealFileFormat format() const;

    AppContext& context_;
    Store* store_;
    std::int32_t event_;
    std::string typed_;     // G:DOSFILENAME as typed, before the rule
    std::string baseName_;  // what BuildExportName made of it
    QLabel* destination_;
    QComboBox* format_;
};

}  // namespace tarvo
