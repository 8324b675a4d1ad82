#include "shell/windows/MakeDirectory.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Controls.h"

namespace tarvo {

namespace {
QLineEdit* nameEntry(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(8);
    field->setFixedWidth(field->fontMetrics().averageCharWidth() * 12 + 12);
    return field;
}
}  // namespace

MakeDirectory::MakeDirectory(const QString& currentFolder, QWidget* parent)
    : QDialog(parent), name_(nameEntry(this)) {
    setObjectName(QStringLiteral("MakeDirectory"));
    setWindowTitle(QStringLiteral("Create New Folder"));
    auto* folder = new QLabel(
        currentFolder.isEmpty() ? QStringLiteral("(the working folder)") : currentFolder, this);
    ui::describeValue(folder, QStringLiteral("Current folder"));
    folder->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("This will create a folder UNDER the current:"), this));
    layout->addWidget(folder);
    layout->addWidget(ui::makeLabel(
        QStringLiteral("Enter New Sub-Folder Name ( up to  8 Characters)"), name_, this));
    layout->addWidget(name_);
    layout->addWidget(buttons);
}

QString MakeDirectory::name() const {
    return name_->text().trimmed();
}

}  // namespace tarvo
