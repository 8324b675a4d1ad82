#include "shell/windows/ImportBRI.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/RepeatCheck.h"
#include "shell/AppContext.h"
#include "shell/DealFileChoices.h"
#include "shell/Preferences.h"
#include "shell/windows/ImportWorker.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"
#include "ui/UpdateForm.h"

namespace tarvo {

namespace {
// "All Files" with every offered pattern, then one entry per format.
QString fileFilters() {
    QStringList all;
    QStringList each;
    for (const DealFileChoice& choice : dealFileChoices()) {
        all << QString::fromStdString(choice.patterns);
        each << QStringLiteral("%1 Files (%2)")
                    .arg(QString::fromStdString(choice.caption),
                         QString::fromStdString(choice.patterns));
    }
    return QStringLiteral("All Files (%1);;").arg(all.join(' ')) + each.join(QStringLiteral(";;"));
}
}  // namespace

ImportBRI::ImportBRI(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      file_(new QLineEdit(this)),
      advise_(new QLabel(this)),
      importButton_(ui::makeButton(QStringLiteral("Import Now"), this)),
      selectButton_(ui::makeButton(QStringLiteral("Select File to Import"), this)),
      closeButton_(ui::makeButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("ImportBRI"));
    setWindowTitle(QStringLiteral("Import a .BRI File"));
    context_.defaultFileLocation = Preferences(context_.paths()).transferFolder();
    context_.dosFileName.clear();

    file_->setMinimumWidth(file_->fontMetrics().averageCharWidth() * 60);
    file_->setToolTip(QStringLiteral("The deal file to import: BRI, or PBN, DUP or DGE by its extension"));
    ui::describeValue(advise_, QStringLiteral("Progress line"));
    advise_->setMinimumHeight(advise_->fontMetrics().height() * 2);
    advise_->setWordWrap(true);
    importButton_->setDefault(true);
    connect(importButton_, &QPushButton::clicked, this, &ImportBRI::importNow);
    connect(selectButton_, &QPushButton::clicked, this, &ImportBRI::selectFile);
    connect(closeButton_, &QPushButton::clicked, this, &ImportBRI::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(ui::makeLabel(QStringLiteral("&File to import:"), file_, this));
    fileRow->addWidget(file_, 1);
    auto* note = new QLabel(
        QStringLiteral("The deals become a new event in category 1 (\"Imported\")."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectButton_);
    buttons->addStretch(1);
    buttons->addWidget(importButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(note);
    layout->addWidget(advise_);
    layout->addLayout(buttons);
}

ImportBRI::~ImportBRI() {
    if (worker_)
        worker_->wait();
}

void ImportBRI::run() {
    ui::runModal(*this);
}

bool ImportBRI::busy() const {
    return worker_ && worker_->running();
}

void ImportBRI::reject() {
    if (worker_)
        return;  // the progress window's Cancel stops the import
    QDialog::reject();
}

void ImportBRI::selectFile() {
    auto chosen =
        ui::chooseOpenFile(this, QStringLiteral("Select a BRI file"),
                           QString::fromStdString(context_.defaultFileLocation), fileFilters());
    if (!chosen)
        return;
    file_->setText(*chosen);
    context_.dosFileName = chosen->toStdString();
}

void ImportBRI::setBusy(bool busy) {
    for (QWidget* control :
         {static_cast<QWidget*>(file_), static_cast<QWidget*>(importButton_),
          static_cast<QWidget*>(selectButton_), static_cast<QWidget*>(closeButton_)})
        control->setEnabled(!busy);
}

void ImportBRI::importNow() {
    if (worker_)
        return;
    const QString name = file_->text().trimmed();
    if (name.isEmpty()) {
        ui::MessageBox::show(this, "Import a .BRI File", "Choose or type the deal file to import.",
                             ui::Message::Icon::Information);
        return;
    }
    outcome_.reset();
    setBusy(true);
    advise_->clear();
    progress_ = new ui::ProgressWindow(this, QStringLiteral("Importing %1").arg(name));
    worker_ =
        new ImportWorker(context_.paths().dataFolder, name.toStdString(), DayNumber::today(), this);
    if (allowRepeat_)
        worker_->allowRepeats();
    repeats_.clear();
    connect(worker_, &ImportWorker::advised, this, [this](const QString& line) {
        if (line.contains(QStringLiteral(" was played before ")))
            repeats_.push_back(line.toStdString());
        advise_->setText(line);
        progress_->setText(line);
    });
    connect(worker_, &ImportWorker::progressed, this, [this](int board, int total) {
        advise_->setText(QString::fromStdString(HandImporter::progressLine(board, total)));
        progress_->setProgress(total > 0 ? board * 100 / total : 100);
    });
    connect(worker_, &ImportWorker::finished, this, &ImportBRI::finish);
    connect(progress_, &ui::ProgressWindow::cancelRequested, worker_, &ImportWorker::cancel);
    progress_->show();
    worker_->start();
}

void ImportBRI::finish(const Result<ImportOutcome>& outcome) {
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
    setBusy(false);
    outcome_ = outcome;
    if (!outcome && outcome.error().title == RepeatReport::kRepeatedTitle && !allowRepeat_) {
        advise_->clear();
        const int answer = ui::MessageBox::show(
            this, outcome.error().title, outcome.error().text + "||Import the set all the same?",
            ui::Message::Icon::Warning, "&Yes|&No", 2);
        if (answer == 1) {
            allowRepeat_ = true;
            importNow();
            allowRepeat_ = false;
            return;
        }
        emit importEnded();
        return;
    }
    if (!outcome) {
        advise_->clear();
        ui::showStoreError(this, outcome.error());
    } else {
        file_->clear();
        context_.dosFileName.clear();
        advise_->setText(QString::fromStdString(outcome.value().message));
        if (!repeats_.empty()) {
            std::string text;
            for (const std::string& line : repeats_)
                text += (text.empty() ? "" : "|") + line;
            ui::MessageBox::show(this, "Deals Played Before", text,
                                 ui::Message::Icon::Information);
        }
        // The boards were stored through the worker's own connection.
        if (context_.storeOpen()) {
            Store* store = context_.store().value();
            store->announce(DataFile::Events);
            store->announce(DataFile::Hand);
        }
    }
    emit importEnded();
}

}  // namespace tarvo
