#include "shell/windows/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "shell/AppContext.h"
#include "shell/DataFolder.h"
#include "shell/Preferences.h"
#include "shell/windows/AboutBox.h"
#include "shell/windows/RuntimeFileManager.h"
#include "shell/windows/SplashWindow.h"
#include "shell/windows/UpdateConfig.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"
#include "ui/OpenDialogs.h"
#include "ui/PlacementKeeper.h"
#include "ui/PrintSetupDialog.h"

namespace tarvo {

namespace {

constexpr const char* kLaterVersion = "Comes in a later version";
constexpr int kPanels = 7;
constexpr int kCloseRetryMs = 50;

QString englishDate(const QDate& date) {
    // Month name, day, four-digit year: "December 7, 2026".
    return QLocale(QLocale::English).toString(date, QStringLiteral("MMMM d, yyyy"));
}

QString englishTime(const QTime& time) {
    return QLocale(QLocale::English).toString(time, QStringLiteral("h:mm AP"));
}

}  // namespace

MainFrame::MainFrame(AppContext& context, FrameWindows windows, ui::PlacementKeeper& placements,
                     ui::KeyHandler& keys, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      windows_(std::move(windows)),
      placements_(placements),
      keys_(keys),
      area_(new QMdiArea(this)),
      clock_(new QTimer(this)) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(ui::Artwork::applicationIcon());
    area_->setObjectName(QStringLiteral("Desktop"));
    area_->setAccessibleName(QStringLiteral("Desktop"));
    area_->setBackground(QBrush(ui::Artwork::wallpaperTile()));
    setCentralWidget(area_);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    connect(clock_, &QTimer::timeout, this, &MainFrame::refreshClock);
    clock_->start(1000);
    refreshClock();
    resize(1024, 720);
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::command(const QString& name, const QString& text, const QString& hint,
                            void (MainFrame::*slot)(), bool available) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!hint.isEmpty())
        action->setStatusTip(hint);
    if (available) {
        if (slot)
            connect(action, &QAction::triggered, this, slot);
    } else {
        action->setEnabled(false);
        action->setToolTip(QString::fromLatin1(kLaterVersion));
        action->setStatusTip(QString::fromLatin1(kLaterVersion));
    }
    return action;
}

void MainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(command(
        QStringLiteral("OpenDataFolder"), QStringLiteral("&Open Data Folder\u2026"),
        QStringLiteral("Keep the data files in another folder"), &MainFrame::openDataFolder));
    file->addSeparator();
    file->addAction(command(QStringLiteral("PrintSetup"), QStringLiteral("&Print Setup ..."),
                            QStringLiteral("Setup printer"), &MainFrame::printSetup));
    file->addSeparator();
    QAction* exitAction = command(QStringLiteral("Exit"), QStringLiteral("E&xit"),
                                  QStringLiteral("Exit this application"), nullptr);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    file->addAction(exitAction);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(command(QStringLiteral("SelectEvent"), QStringLiteral("Select Event"),
                            QStringLiteral("Browse Events"), &MainFrame::selectEvent,
                            bool(windows_.browseEvents)));

    QMenu* maintenance = menuBar()->addMenu(QStringLiteral("&Maintenance"));
    maintenance->setObjectName(QStringLiteral("MaintenanceMenu"));
    maintenance->addAction(command(QStringLiteral("Categories"), QStringLiteral("&Categories"), {},
                                   &MainFrame::categories, bool(windows_.browseCategories)));
    maintenance->addAction(command(QStringLiteral("DefaultSettings"),
                                   QStringLiteral("&Default Settings"), {},
                                   &MainFrame::defaultSettings));
    maintenance->addAction(command(QStringLiteral("Labels"), QStringLiteral("&Labels"), {},
                                   &MainFrame::labels, bool(windows_.labelLayouts)));
    maintenance->addAction(command(QStringLiteral("FileManager"), QStringLiteral("&File Manager"),
                                   {}, &MainFrame::fileManager));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(command(QStringLiteral("HelpContents"), QStringLiteral("&Contents"),
                            QStringLiteral("The manual"), &MainFrame::helpContents,
                            bool(windows_.helpContents)));
    help->addAction(
        command(QStringLiteral("About"), QStringLiteral("&About"), {}, &MainFrame::about));
}

void MainFrame::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Commands"));
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        QKeySequence key;
        QStyle::StandardPixmap icon;
        void (MainFrame::*slot)();
        bool available;
    };
    const Button buttons[] = {
        {"ToolExit", "Exit", "Exit this Program", QKeySequence(Qt::ALT | Qt::Key_X),
         QStyle::SP_DialogCloseButton, nullptr, true},
        {"ToolEvents", "Events", "Events", QKeySequence(Qt::ALT | Qt::Key_E),
         QStyle::SP_FileDialogDetailedView, &MainFrame::selectEvent, bool(windows_.browseEvents)},
        {"ToolSettings", "Settings", "Default Settings", QKeySequence(Qt::ALT | Qt::Key_D),
         QStyle::SP_FileDialogInfoView, &MainFrame::defaultSettings, true},
        {"ToolLabels", "Labels", "Label SetUp", QKeySequence(Qt::ALT | Qt::Key_L),
         QStyle::SP_FileIcon, &MainFrame::labels, bool(windows_.labelLayouts)},
    };
    for (const Button& b : buttons) {
        auto* action =
            new QAction(style()->standardIcon(b.icon), QString::fromLatin1(b.text), this);
        action->setObjectName(QString::fromLatin1(b.name));
        // The frame's keys work whatever child window is active: the child windows leave
        // these letters to the toolbar.
        action->setShortcut(b.key);
        QString tip = QString::fromLatin1(b.tip);
        if (!b.available) {
            action->setEnabled(false);
            tip += QStringLiteral(": ") + QString::fromLatin1(kLaterVersion);
        } else if (b.slot) {
            connect(action, &QAction::triggered, this, b.slot);
        } else {
            connect(action, &QAction::triggered, this, &QWidget::close);
        }
        action->setToolTip(tip + QStringLiteral("  (") + b.key.toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
        action->setStatusTip(QString::fromLatin1(b.tip));
        bar->addAction(action);
        if (QWidget* button = bar->widgetForAction(action))
            button->setAccessibleName(QString::fromLatin1(b.tip));
        if (b.slot == nullptr)
            bar->addSeparator();
    }
}

void MainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    // 1 date, 2 time, 3 hints and notices, 4 data folder, 5 calendar library, 6 Enter key,
    // 7 program version.
    const char* names[kPanels] = {"Date",     "Time",      "Hint",   "Data folder",
                                  "Calendar", "Enter key", "Version"};
    for (int i = 0; i < kPanels; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel") + QString::number(i + 1));
        ui::describeValue(panel, QString::fromLatin1(names[i]));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panels_.append(panel);
        bar->addPermanentWidget(panel, i == 2 ? 1 : 0);
    }
    panels_[0]->setMinimumWidth(panels_[0]->fontMetrics().horizontalAdvance("September 30, 2026") +
                                12);
    panels_[1]->setMinimumWidth(panels_[1]->fontMetrics().horizontalAdvance("12:59 PM") + 12);
    panels_[3]->setText(QString::fromStdString(context_.paths().dataFolder.string()));
    panels_[3]->setToolTip(QStringLiteral("Data folder"));
    panels_[4]->setText(QStringLiteral("Calendar"));
    panels_[5]->setText(keys_.enterTab() ? QStringLiteral("Enter = Tab") : QStringLiteral("Enter"));
    panels_[5]->setToolTip(QStringLiteral("What the Enter key does on forms"));
    panels_[6]->setText(QStringLiteral("V2.10L"));
}

QString MainFrame::panelText(int panel) const {
    if (panel < 1 || panel > panels_.size())
        return {};
    return panels_[panel - 1]->text();
}

QAction* MainFrame::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void MainFrame::refreshClock() {
    const QDateTime now = QDateTime::currentDateTime();
    panels_[0]->setText(englishDate(now.date()));
    panels_[1]->setText(englishTime(now.time()));
}

void MainFrame::tellOnce(const QString& text) {
    if (toldOnce_)
        return;
    toldOnce_ = true;
    notice_ = text;
    panels_[2]->setText(text);
}

void MainFrame::setCalendarState(const QString& text) {
    panels_[4]->setText(text);
}

bool MainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Hints go to their own panel, so the seven panels stay in place.
        // A notice stays when no hint is shown.
        QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        panels_[2]->setText(tip.isEmpty() ? notice_ : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void MainFrame::showSplash() {
    splash_ = new SplashWindow(this);
    splash_->showCentred();
}

void MainFrame::closeSplash() {
    if (splash_)
        splash_->close();
}

void MainFrame::openWindow(QWidget* window) {
    if (!window)
        return;
    // A dialog (or a window made with a parent, as its own top-level window) floats above
    // the frame; anything else is a child window.
    if (qobject_cast<QDialog*>(window) || (window->parentWidget() && window->isWindow())) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area_->addSubWindow(window);
    sub->setWindowIcon(window->windowIcon().isNull() ? windowIcon() : window->windowIcon());
    placements_.track(sub, window->objectName());
    sub->show();
    area_->setActiveSubWindow(sub);
}

void MainFrame::openFrom(const FrameWindows::Open& open) {
    closeSplash();
    if (open)
        openWindow(open(this));
}

void MainFrame::raiseOrOpen(const QString& objectName, const std::function<QWidget*()>& make) {
    closeSplash();
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == objectName) {
            area_->setActiveSubWindow(sub);
            return;
        }
    }
    for (QWidget* top : findChildren<QWidget*>(objectName, Qt::FindDirectChildrenOnly)) {
        if (top->isWindow() && top->isVisible()) {
            top->raise();
            top->activateWindow();
            return;
        }
    }
    openWindow(make());
}

void MainFrame::selectEvent() {
    openFrom(windows_.browseEvents);
}
void MainFrame::categories() {
    openFrom(windows_.browseCategories);
}
void MainFrame::labels() {
    openFrom(windows_.labelLayouts);
}

void MainFrame::defaultSettings() {
    raiseOrOpen(QStringLiteral("UpdateConfig"), [this]() -> QWidget* {
        auto* settings = new UpdateConfig(context_, this);
        connect(settings, &UpdateConfig::saved, this, [this] {
            keys_.setEnterTab(context_.enterTab);
            panels_[5]->setText(context_.enterTab ? QStringLiteral("Enter = Tab")
                                                  : QStringLiteral("Enter"));
        });
        return settings;
    });
}

void MainFrame::fileManager() {
    raiseOrOpen(QStringLiteral("RuntimeFileManager"),
                [this]() -> QWidget* { return new RuntimeFileManager(context_); });
}

void MainFrame::about() {
    raiseOrOpen(QStringLiteral("AboutBox"), [this]() -> QWidget* { return new AboutBox(this); });
}

void MainFrame::helpContents() {
    closeSplash();
    if (windows_.helpContents)
        windows_.helpContents(this);
}

void MainFrame::printSetup() {
    closeSplash();
    const PrinterSetting stored = Preferences(context_.paths()).printer();
    auto* dialog = new ui::PrintSetupDialog(
        {QString::fromStdString(stored.printer), QString::fromStdString(stored.paper)}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Accepted, the printer and paper become the setting every report prints with.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const ui::PrinterChoice chosen = dialog->choice();
        auto written = Preferences(context_.paths())
                           .setPrinter({chosen.printer.toStdString(), chosen.paper.toStdString()});
        if (!written)
            ui::MessageBox::show(this, "Print Setup", written.error().text,
                                 ui::Message::Icon::Warning);
    });
    dialog->open();
}

void MainFrame::openDataFolder() {
    static const std::string kTitle = "Open Data Folder";
    const std::filesystem::path current = context_.paths().dataFolder;
    const auto chosen = ui::chooseFolder(this, QString::fromStdString(kTitle),
                                         QString::fromStdString(current.string()));
    if (!chosen || chosen->isEmpty())
        return;
    const std::filesystem::path folder =
        std::filesystem::absolute(chosen->toStdString()).lexically_normal();
    if (folder == current.lexically_normal())
        return;
    if (!DataFolder::holdsDataFiles(folder)) {
        const std::string text = "The folder " + folder.string() +
                                 " holds no data files.|Start a new set of data files there?";
        if (ui::MessageBox::show(this, kTitle, text, ui::Message::Icon::Question, "&Yes|&No", 2) !=
            1)
            return;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            ui::MessageBox::show(
                this, kTitle, "Cannot make the folder " + folder.string() + ": " + error.message(),
                ui::Message::Icon::Critical);
            return;
        }
    }
    switchTo_ = folder;
    if (!close()) {  // a window kept the frame open
        switchTo_.clear();
        return;
    }
    if (auto remembered = DataFolder::remember(context_.paths().configFolder, folder); !remembered)
        ui::MessageBox::show(
            nullptr, kTitle,
            "The folder is opened now but will not be remembered: " + remembered.error().text,
            ui::Message::Icon::Warning);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    closeSplash();
    // Child windows close first, each saving its own state and stopping its work. One that
    // cannot close yet (a box of its own still open, a file or a port still busy) is asked
    // again shortly: the program ends once every window has closed in order.
    area_->closeAllSubWindows();
    bool waiting = !area_->subWindowList().isEmpty();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() || !child->isVisible())
            continue;
        if (ui::rejectOpenDialogs(child) || !child->close())
            waiting = true;
    }
    if (waiting) {
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, &QWidget::close);
        return;
    }
    placements_.saveAll();
    placements_.save(this, objectName());
    event->accept();
}

}  // namespace tarvo
