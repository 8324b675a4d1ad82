#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvo {

// "Create New Folder": asks for the name of a sub-folder of the current transfer folder.
class MakeDirectory : public QDialog {
    Q_OBJECT
  public:
    MakeDirectory(const QString& currentFolder, QWidget* parent);

    QLineEdit* nameField() const { return name_; }
    QString name() const;

  private:
    QLineEdit* name_;
};

}  // namespace tarvo
