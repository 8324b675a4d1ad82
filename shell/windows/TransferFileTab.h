#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tarvo {

class AppContext;
namespace ui {
class ChoiceGroup;
}

// The settings' "Transfer File" tab: the default transfer type, the default transfer folder
// (G:DefaultFileLocation, with a folder chooser) and a new folder made inside it. The folder is
// written to the INI keys as soon as it changes, as the operator leaves the entry or chooses.
class TransferFileTab : public QWidget {
    Q_OBJECT
  public:
    TransferFileTab(AppContext& context, QWidget* parent);

    QString outputType() const;
    void setOutputType(const QString& type);
    QString folder() const;
    QLineEdit* folderEntry() const { return folder_; }
    QLineEdit* newFolderEntry() const { return newFolder_; }

    // The folder chooser: "Choose the Default directory\"; a chosen folder gets its separator.
    void chooseFolder();
    // Takes a folder as chosen or typed, stores it and writes the INI keys.
    bool acceptFolder(const QString& folder);
    // Creates G:MakeNewDirectory inside the folder and makes it the folder.
    bool makeNewFolder();

  private:
    AppContext& context_;
    ui::ChoiceGroup* type_;
    QLineEdit* folder_;
    QPushButton* choose_;
    QLineEdit* newFolder_;
    QPushButton* create_;
};

}  // namespace tarvo
