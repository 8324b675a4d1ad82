// Takes the screenshots of the windows for the documentation and the manual (help/ takes its
// pictures from docs/screenshots): run under Xvfb at 1280×1024.
// Arguments: the folder for the pictures and an empty data folder to fill.
#include <iostream>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "app/desktop/DesktopWindows.h"
#include "dealer/windows/ViewHands.h"
#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/Startup.h"
#include "shell/windows/FileManagerModel.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/RuntimeFileManager.h"
#include "shell/windows/UpdateConfig.h"
#include "ui/HelpLauncher.h"
#include "ui/HelpManual.h"
#include "ui/HelpWindow.h"
#include "ui/KeyHandler.h"
#include "ui/PlacementKeeper.h"

using namespace tarvo;

namespace {

void settle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
}

// One window on its own, without the screen around it.
bool shootWindow(const QString& folder, const QString& name, QWidget& window) {
    settle();
    QPixmap shot = window.grab();
    bool saved = shot.save(folder + '/' + name + ".png");
    std::cout << (saved ? "saved " : "FAILED ") << name.toStdString() << ".png " << shot.width()
              << "x" << shot.height() << std::endl;
    return saved;
}

bool shoot(const QString& folder, const QString& name) {
    settle();
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    bool saved = shot.save(folder + '/' + name + ".png");
    std::cout << (saved ? "saved " : "FAILED ") << name.toStdString() << ".png " << shot.width()
              << "x" << shot.height() << std::endl;
    return saved;
}

void fill(AppContext& context) {
    Store& store = *context.store().value();
    Config config = store.config().fetchOrCreate().value();
    config.repHeader = "Riverside Bridge Club";
    config.repFoot1 = "Hand records by Tarvo";
    config.travelHead1 = "Riverside";
    config.travellHead2 = "Bridge Club";
    config.handRecord = "A";
    config.traveller = "A";
    config.nsNumber = "Y";
    config.serialPort = 1;
    config.cardBacks = 4;
    config.showCards = "Yes";
    config.cardType = "Bar Coded";
    config.outputType = "A";
    config.autoForward = 1;
    config.smartSuitDisplay = 1;
    config.labelPageHeight = Decimal(29700, 2);
    config.labelPageWidth = Decimal(21000, 2);
    config.labelLeftMargin = Decimal(500, 2);
    config.labelTopMargin = Decimal(2200, 2);
    config.labelHeight = Decimal(7400, 2);
    config.labelWidth = Decimal(9400, 2);
    config.labelFont = 12;
    (void)store.config().update(config);
    const char* names[] = {"Monday Pairs", "Wednesday Teams", "Friday Night Duplicate",
                           "Spring Congress", "Novice Night"};
    for (int i = 0; i < 5; ++i) {
        Event event;
        event.name = names[i];
        event.category = 1 + i;
        event.boards = 24 + 4 * (i % 2);
        event.date = 82000 + 7 * i;
        (void)store.events().insert(event);
    }
}

// The dealing window on the first event (the event list's and the event form's pictures come
// from tests/shell/windows/EventWindowScreens).
bool shootDealingWindow(AppContext& context, const QString& pictures) {
    Store& store = *context.store().value();
    std::optional<Event> first = store.events().fetch(1);
    if (!first)
        return false;
    Event event = *first;
    if (!PrepareEvent(context, event.event).ok())
        return false;
    ViewHands hands(context, event.event);
    hands.resize(1200, 900);
    hands.show();
    return shootWindow(pictures, "view-hands", hands);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tarvo_screenshots PICTURE_FOLDER DATA_FOLDER\n";
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString pictures = QString::fromLocal8Bit(argv[1]);
    AppContext context(AppPaths{argv[2], std::filesystem::path(argv[2]) / "config"});
    std::filesystem::create_directories(context.paths().configFolder);
    if (!Startup(context).run())
        return 1;
    fill(context);
    (void)Preferences(context.paths()).setTransferFolder("/home/club/deals/");
    context.defaultFileLocation = "/home/club/deals/";
    context.closeStore();

    Preferences preferences(context.paths());
    ui::PlacementKeeper placements(preferences);
    ui::KeyHandler keys;
    MainFrame frame(context, desktopWindows(context, nullptr), placements, keys);
    frame.setCalendarState(QStringLiteral("Calendar"));
    frame.showMaximized();
    frame.activateWindow();
    bool ok = shoot(pictures, "frame");

    frame.defaultSettings();
    auto* settings = frame.findChild<UpdateConfig*>(QStringLiteral("UpdateConfig"));
    if (!settings)
        return 1;
    settings->move(frame.geometry().center() - settings->rect().center());
    const char* tabs[] = {"general", "hand-records",  "travelers", "serial-port",
                          "cards",   "transfer-file", "labels"};
    for (int i = 0; i < settings->tabs()->count(); ++i) {
        settings->tabs()->setCurrentIndex(i);
        ok &= shoot(pictures, QStringLiteral("settings-") + tabs[i]);
    }
    settings->discard();
    settle();

    frame.fileManager();
    auto* manager = frame.findChild<RuntimeFileManager*>(QStringLiteral("RuntimeFileManager"));
    if (!manager)
        return 1;
    manager->tagAll();
    bool finished = false;
    QObject::connect(manager, &RuntimeFileManager::actionFinished, [&] { finished = true; });
    manager->runAction(MaintenanceAction::Info);
    if (!QTest::qWaitFor([&] { return finished; }, 10000))
        return 1;
    manager->untagAll();
    manager->model()->toggleTag(2);
    manager->model()->toggleTag(3);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(manager->parentWidget()))
        sub->setGeometry(40, 30, 860, 400);
    ok &= shoot(pictures, "file-manager");
    frame.about();
    ok &= shoot(pictures, "about");
    ok &= shootDealingWindow(context, pictures);

    // The manual's own window, at the dealing window's topic.
    ui::HelpLauncher help(ui::HelpManual::locate(QCoreApplication::applicationDirPath()),
                          QString::fromLocal8Bit(argv[2]) + QStringLiteral("/help"));
    help.show({QStringLiteral("~ViewHands")}, &frame);
    if (help.window())
        ok &= shootWindow(pictures, "help-window", *help.window());
    else
        ok = false;
    return ok ? 0 : 1;
}
