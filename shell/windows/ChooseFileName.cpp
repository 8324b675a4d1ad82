#include "shell/windows/ChooseFileName.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/DealFileChoices.h"
#include "shell/ExportRecord.h"
#include "shell/Preferences.h"
#include "shell/TransferFolder.h"
#include "shell/windows/FileNameForm.h"
#include "shell/windows/MakeDirectory.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/UpdateForm.h"

namespace tarvo {

namespace {
QLabel* valueLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    ui::describeValue(label, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}  // namespace

ChooseFileName::ChooseFileName(AppContext& context, std::int32_t event, QWidget* parent)
    : QDialog(parent),
      context_(context),
      event_(event),
      destination_(nullptr),
      format_(new QComboBox(this)) {
    setObjectName(QStringLiteral("ChooseFileName"));
    setWindowTitle(QStringLiteral("Export Hand to Disk File."));
    auto opened = context_.openStore();
    if (!opened)
        throw std::runtime_error(opened.error().text);
    store_ = opened.value();
    context_.defaultFileLocation = Preferences(context_.paths()).transferFolder();
    context_.dosFileName.clear();
    const Event shown = store_->events().fetch(event_).value_or(Event{});

    auto* details = new QGroupBox(QStringLiteral("File Details:"), this);
    auto* grid = new QGridLayout(details);
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Event Name:"), QString::fromStdString(shown.name)},
        {QStringLiteral("Event Description:"), QString::fromStdString(shown.description)},
        {QStringLiteral("No. of Deals:"), QString::number(store_->hands().countOfEvent(event_))},
    };
    int row = 0;
    for (const auto& [caption, value] : rows) {
        auto* captionLabel = new QLabel(caption, details);
        QLabel* valueText = valueLabel(value, caption.chopped(1), details);
        captionLabel->setBuddy(valueText);
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(valueText, row++, 1);
    }
    grid->setColumnStretch(1, 1);

    auto* target = new QGroupBox(QStringLiteral("File will be saved as:"), this);
    auto* targetLayout = new QVBoxLayout(target);
    destination_ = valueLabel({}, QStringLiteral("File will be saved as"), target);
    destination_->setStyleSheet(QStringLiteral("font-weight: bold"));
    destination_->setMinimumWidth(destination_->fontMetrics().averageCharWidth() * 60);
    targetLayout->addWidget(destination_);
    for (const DealFileChoice& choice : dealFileChoices())
        format_->addItem(QString::fromStdString(choice.caption), static_cast<int>(choice.format));
    const std::optional<Config> config = store_->config().fetch();
    const DealFileChoice& chosen = dealFileChoiceOfType(config ? config->outputTypeStyle() : "");
    format_->setCurrentIndex(format_->findData(static_cast<int>(chosen.format)));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(ui::makeLabel(QStringLiteral("F&ormat:"), format_, target));
    formatRow->addWidget(format_);
    formatRow->addStretch(1);
    targetLayout->addLayout(formatRow);
    auto* note = new QLabel(
        QStringLiteral("Note: the format starts at the Default File Transfer Type of the settings."),
        this);
    connect(format_, &QComboBox::currentIndexChanged, this, &ChooseFileName::buildExportName);

    auto* save = ui::makeButton(QStringLiteral("&Save to Folder"), this,
                                QStringLiteral("Choose the folder the file goes to"));
    auto* create = ui::makeButton(QStringLiteral("&Create New Folder"), this,
                                  QStringLiteral("Make a sub-folder of the current folder"));
    auto* rename = ui::makeButton(QStringLiteral("&Rename Export File"), this,
                                  QStringLiteral("Give the file another name"));
    auto* exportButton =
        ui::makeButton(QStringLiteral("&Export Now"), this, QStringLiteral("Write the deal file"));
    auto* close = ui::makeButton(QStringLiteral("Close"), this);
    exportButton->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ChooseFileName::saveToFolder);
    connect(create, &QPushButton::clicked, this, &ChooseFileName::createNewFolder);
    connect(rename, &QPushButton::clicked, this, &ChooseFileName::renameExportFile);
    connect(exportButton, &QPushButton::clicked, this, &ChooseFileName::exportNow);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (auto* button : {save, create, rename})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(target);
    layout->addWidget(note);
    layout->addLayout(buttons);
    buildExportName();
}

ChooseFileName::~ChooseFileName() {
    context_.releaseStore();
}

void ChooseFileName::run() {
    ui::runModal(*this);
}

DealFileFormat ChooseFileName::format() const {
    return static_cast<DealFileFormat>(format_->currentData().toInt());
}

std::filesystem::path ChooseFileName::destination() const {
    return TransferFolder::resolved(context_.defaultFileLocation, std::filesystem::current_path()) /
           HandExporter::fileName(baseName_, format());
}

void ChooseFileName::buildExportName() {
    auto built = exportNameFor(*store_, event_, typed_);
    if (!built) {
        ui::showStoreError(this, built.error());
        return;
    }
    baseName_ = built.value();
    context_.dosFileName = HandExporter::fileName(baseName_, format());
    destination_->setText(QString::fromStdString(destination().string()));
}

void ChooseFileName::saveToFolder() {
    auto chosen = ui::chooseFolder(this, QStringLiteral("Choose the Default directory"),
                                   QString::fromStdString(context_.defaultFileLocation));
    if (!chosen)
        return;
    if (auto taken = TransferFolder(context_).choose(chosen->toStdString()); !taken)
        ui::showStoreError(this, taken.error());
    buildExportName();
}

void ChooseFileName::createNewFolder() {
    // On the heap and watched: this window may be closed while the form runs its loop.
    QPointer<MakeDirectory> dialog =
        new MakeDirectory(QString::fromStdString(context_.defaultFileLocation), this);
    QPointer<ChooseFileName> self = this;
    const int result = ui::runModal(*dialog);
    if (!self || !dialog)
        return;
    const std::string name = dialog->name().toStdString();
    delete dialog.data();
    if (result == QDialog::Accepted && !name.empty()) {
        if (auto made = TransferFolder(context_).createSubFolder(name); !made)
            ui::showStoreError(this, made.error());
    }
    buildExportName();
}

void ChooseFileName::renameExportFile() {
    // On the heap and watched: this window may be closed while the form runs its loop.
    QPointer<FileNameForm> dialog = new FileNameForm(this);
    QPointer<ChooseFileName> self = this;
    const int result = ui::runModal(*dialog);
    if (!self || !dialog)
        return;
    if (result == QDialog::Accepted)
        typed_ = dialog->name().toStdString();
    delete dialog.data();
    buildExportName();
}

void ChooseFileName::exportNow() {
    const std::filesystem::path target = destination();
    HandExporter exporter(*store_);
    // Another event's file, or one changed since, is replaced only when the operator says so.
    const auto conflict = exporter.conflict(event_, target);
    if (conflict && ui::MessageBox::show(this, "Replace File", *conflict + "|Replace it?",
                                         ui::Message::Icon::Question, "&Yes|&No", 2) != 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto written = exporter.exportEvent(event_, target.parent_path(), typed_, format(),
                                        conflict.has_value());
    QApplication::restoreOverrideCursor();
    if (!written) {
        ui::showStoreError(this, written.error());
        return;
    }
    ui::MessageBox::show(this, written.value().title, written.value().message,
                         ui::Message::Icon::Information);
}

}  // namespace tarvo
