#include "shell/windows/RuntimeFileManager.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/AppContext.h"
#include "shell/windows/FileManagerModel.h"
#include "shell/windows/MaintenanceRun.h"
#include "ui/ChoiceGroup.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"

namespace tarvo {

namespace {
QString label(DataFile file) {
    auto text = dataFileInfo(file).label;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

RuntimeFileManager::RuntimeFileManager(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      model_(new FileManagerModel(this)),
      list_(new QTableView(this)) {
    setObjectName(QStringLiteral("RuntimeFileManager"));
    setWindowTitle(QStringLiteral("Runtime File Manager"));
    setAccessibleName(QStringLiteral("Runtime File Manager"));
    list_->setObjectName(QStringLiteral("Files"));
    list_->setAccessibleName(QStringLiteral("Files"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(FileManagerModel::FileColumn, 140);
    list_->setColumnWidth(FileManagerModel::RecordsColumn, 90);
    list_->setShowGrid(false);
    list_->setAlternatingRowColors(true);
    list_->selectRow(0);
    connect(list_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { model_->toggleTag(index.row()); });
    // Space tags the highlighted row, as a click does.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), list_);
    space->setContext(Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, [this] {
        if (list_->currentIndex().isValid())
            model_->toggleTag(list_->currentIndex().row());
    });

    struct Action {
        const char* caption;
        const char* tip;
        MaintenanceAction action;
    };
    const Action actions[] = {
        {"&Build", "Build the key files for the tagged data files", MaintenanceAction::Build},
        {"&Pack", "Pack the tagged data files", MaintenanceAction::Pack},
        {"&Release", "Release any held records in the tagged files", MaintenanceAction::Release},
        {"F&ix",
         "Run the store's repair: copy what is readable into a new file and keep the "
         "damaged one beside it",
         MaintenanceAction::Fix},
        {"Fre&shen", "Copy the records into a new file", MaintenanceAction::Freshen},
        {"I&nfo", "Get information about each file", MaintenanceAction::Info},
        {"&Create", "Create any non-existent files", MaintenanceAction::Create},
    };
    QPushButton* tagAllButton =
        button(QStringLiteral("&Tag All"), QStringLiteral("Tag all the files"));
    QPushButton* untagButton =
        button(QStringLiteral("&Untag All"), QStringLiteral("Untag all of the files"));
    connect(tagAllButton, &QPushButton::clicked, this, &RuntimeFileManager::tagAll);
    connect(untagButton, &QPushButton::clicked, this, &RuntimeFileManager::untagAll);
    actionButtons_ << tagAllButton << untagButton;

    auto* grid = new QGridLayout;
    grid->addWidget(tagAllButton, 0, 0);
    grid->addWidget(untagButton, 0, 1);
    int cell = 2;
    for (const Action& a : actions) {
        QPushButton* b = button(QString::fromLatin1(a.caption), QString::fromLatin1(a.tip));
        const MaintenanceAction action = a.action;
        connect(b, &QPushButton::clicked, this, [this, action] { runAction(action); });
        actionButtons_ << b;
        grid->addWidget(b, cell / 5, cell % 5);
        ++cell;
    }
    QPushButton* done = button(QStringLiteral("D&one"), QStringLiteral("Close this window"));
    connect(done, &QPushButton::clicked, this, &QWidget::close);
    actionButtons_ << done;
    grid->addWidget(done, cell / 5, cell % 5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(grid);
    resize(720, 360);
    upgradePending_ = context_.upgradeRequested;
}

RuntimeFileManager::~RuntimeFileManager() = default;

QPushButton* RuntimeFileManager::button(const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tip);
    b->setAccessibleName(ui::accessibleCaption(caption));
    b->setAccessibleDescription(tip);
    b->setObjectName(ui::accessibleCaption(caption).remove(' '));
    return b;
}

bool RuntimeFileManager::busy() const {
    return run_ && run_->running();
}

void RuntimeFileManager::tagAll() {
    model_->setAllTags(true);
}
void RuntimeFileManager::untagAll() {
    model_->setAllTags(false);
}

void RuntimeFileManager::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (upgradePending_)
            QTimer::singleShot(0, this, &RuntimeFileManager::upgrade);
    }
}

void RuntimeFileManager::upgrade() {
    upgradePending_ = false;
    tagAll();
    closeWhenDone_ = true;
    if (!runAction(MaintenanceAction::Freshen))
        close();
}

bool RuntimeFileManager::runAction(MaintenanceAction action) {
    if (busy())
        return false;
    const int highlighted = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
    std::vector<MaintenanceRun::Target> targets;
    for (int row : model_->rowsToRun(highlighted))
        targets.push_back({row, model_->file(row)});
    if (targets.empty())
        return false;
    // This program's own idle connection must not stand in the way of exclusive use; a window
    // that still holds the files makes the action report that the files are in use.
    if (context_.storeOpen() && context_.storeUsers() == 0)
        context_.closeStore();

    progress_ = new ui::ProgressWindow(this);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    filesLeft_ = static_cast<int>(targets.size());
    failures_ = 0;
    MaintenanceRun::Callbacks callbacks;
    callbacks.fileStarted = [this](int row, int left) {
        currentFile_ = label(model_->file(row));
        filesLeft_ = left;
        showProgress(QString(), 0);
    };
    callbacks.progress = [this](const std::string& text, int percent) {
        showProgress(QString::fromStdString(text), percent);
    };
    callbacks.fileDone = [this](int row, const FileReport& report) {
        model_->setReport(row, report);
        if (!report.note.empty())
            ui::MessageBox::show(this, label(model_->file(row)).toStdString(), report.note,
                                 ui::Message::Icon::Information);
    };
    callbacks.fileFailed = [this](int, const FileError& error) {
        ++failures_;
        ui::MessageBox::show(this, error.title, error.text, ui::Message::Icon::Critical);
    };
    callbacks.finished = [this](bool cancelled) {
        // close() would ask the progress window to cancel; the work is over, so just go.
        if (progress_) {
            progress_->hide();
            progress_->deleteLater();
        }
        setRunning(false);
        if (run_)
            run_->deleteLater();
        emit actionFinished(cancelled);
        if (closeWhenDone_) {
            closeWhenDone_ = false;
            close();
        }
    };
    run_ = new MaintenanceRun(context_.paths().dataFolder, action, std::move(targets),
                              std::move(callbacks), this);
    setRunning(true);
    connect(progress_, &ui::ProgressWindow::cancelRequested, run_, &MaintenanceRun::cancel);
    showProgress(QString(), 0);
    progress_->show();
    run_->start();
    return true;
}

void RuntimeFileManager::showProgress(const QString& action, int percent) {
    if (!progress_)
        return;
    progress_->setText(QStringLiteral("Current File :  %1\nAction :  %2\nFiles Left     :  %3")
                           .arg(currentFile_, action)
                           .arg(filesLeft_));
    progress_->setProgress(percent);
}

void RuntimeFileManager::setRunning(bool running) {
    for (QPushButton* b : actionButtons_)
        b->setEnabled(!running);
    list_->setEnabled(!running);
}

void RuntimeFileManager::closeEvent(QCloseEvent* event) {
    if (busy()) {
        // Let the current file finish; the window closes when the run has stopped.
        run_->cancel();
        closeWhenDone_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace tarvo
