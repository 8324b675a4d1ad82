#include "shell/windows/TransferFileTab.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/AppContext.h"
#include "shell/DealFileChoices.h"
#include "shell/Preferences.h"
#include "shell/TransferFolder.h"
#include "ui/ChoiceGroup.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {
// The formats the export offers, each under its transfer-type letter: "&A   .BRI deal file".
QVector<ui::ChoiceGroup::Choice> typeChoices() {
    QVector<ui::ChoiceGroup::Choice> choices;
    for (const DealFileChoice& choice : dealFileChoices()) {
        if (choice.type.empty())
            continue;
        const QString type = QString::fromStdString(choice.type);
        choices.push_back({type, QStringLiteral("%1   .%2 deal file")
                                     .arg(type, QString::fromStdString(choice.caption))});
    }
    return choices;
}
}  // namespace

TransferFileTab::TransferFileTab(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      type_(new ui::ChoiceGroup(QStringLiteral("Default File Transfer Type"), typeChoices(), this)),
      folder_(new QLineEdit(this)),
      choose_(new QPushButton(this)),
      newFolder_(new QLineEdit(this)),
      create_(new QPushButton(QStringLiteral("C&reate"), this)) {
    type_->setObjectName(QStringLiteral("OutputType"));

    auto* folderLabel = new QLabel(QStringLiteral("Default &location for transfer file:"), this);
    folderLabel->setBuddy(folder_);
    folder_->setObjectName(QStringLiteral("DefaultFileLocation"));
    folder_->setMaxLength(static_cast<int>(TransferFolder::kWidth));
    folder_->setAccessibleName(QStringLiteral("Default location for transfer file"));
    folder_->setText(QString::fromStdString(context_.defaultFileLocation));
    choose_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    choose_->setAccessibleName(QStringLiteral("Choose folder"));
    choose_->setToolTip(QStringLiteral("Choose the Default directory"));

    auto* newLabel = new QLabel(QStringLiteral("Enter New Folder Name and PRESS to Accept"), this);
    newLabel->setBuddy(newFolder_);
    newFolder_->setObjectName(QStringLiteral("MakeNewDirectory"));
    newFolder_->setMaxLength(static_cast<int>(TransferFolder::kNewNameWidth));
    newFolder_->setAccessibleName(QStringLiteral("Enter New Folder Name and PRESS to Accept"));
    create_->setAccessibleName(QStringLiteral("Create"));
    create_->setToolTip(QStringLiteral("Create the new folder inside the default location"));

    auto* grid = new QGridLayout;
    grid->addWidget(folderLabel, 0, 0, 1, 2);
    grid->addWidget(folder_, 1, 0);
    grid->addWidget(choose_, 1, 1);
    grid->addWidget(newLabel, 2, 0, 1, 2);
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(newFolder_);
    newRow->addWidget(create_);
    newRow->addStretch();
    grid->addLayout(newRow, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type_);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch();

    connect(choose_, &QPushButton::clicked, this, &TransferFileTab::chooseFolder);
    connect(folder_, &QLineEdit::editingFinished, this, [this] {
        if (folder_->isModified())
            acceptFolder(folder_->text());
    });
    connect(create_, &QPushButton::clicked, this, &TransferFileTab::makeNewFolder);
    connect(newFolder_, &QLineEdit::returnPressed, this, &TransferFileTab::makeNewFolder);
}

QString TransferFileTab::outputType() const {
    return type_->value();
}
void TransferFileTab::setOutputType(const QString& type) {
    type_->setValue(type);
}
QString TransferFileTab::folder() const {
    return folder_->text();
}

void TransferFileTab::chooseFolder() {
    QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choose the Default directory\\"), folder_->text());
    if (!chosen.isEmpty())
        acceptFolder(chosen);
}

bool TransferFileTab::acceptFolder(const QString& folder) {
    std::string location = TransferFolder::withSeparator(folder.trimmed().toStdString());
    Preferences preferences(context_.paths());
    if (auto written = preferences.setTransferFolder(location); !written) {
        ui::MessageBox::show(this, "Transfer File", written.error().text,
                             ui::Message::Icon::Warning);
        folder_->setText(QString::fromStdString(context_.defaultFileLocation));
        return false;
    }
    context_.defaultFileLocation = location;
    folder_->setText(QString::fromStdString(location));
    folder_->setModified(false);
    return true;
}

bool TransferFileTab::makeNewFolder() {
    std::string name = newFolder_->text().toStdString();
    if (newFolder_->text().trimmed().isEmpty())
        return false;
    auto created = TransferFolder::makeNewFolder(folder_->text().toStdString(), name);
    if (!created) {
        ui::MessageBox::show(this, "Transfer File", created.error().text,
                             ui::Message::Icon::Warning);
        return false;
    }
    newFolder_->clear();
    context_.makeNewDirectory.clear();
    return acceptFolder(QString::fromStdString(created.value()));
}

}  // namespace tarvo
