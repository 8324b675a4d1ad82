#include "app/desktop/Desktop.h"

#include <signal.h>

#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include "app/commands/CommandLine.h"
#include "app/desktop/CloseOnSignal.h"
#include "app/desktop/DesktopWindows.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/StartupWindows.h"
#include "ui/HelpKey.h"
#include "ui/HelpLauncher.h"
#include "ui/HelpManual.h"
#include "ui/KalendoLibrary.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"
#include "ui/PlacementKeeper.h"

namespace tarvo {

bool Desktop::displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && *platform && std::string(platform) != "xcb" &&
           std::string(platform) != "wayland";
}

int Desktop::runWithoutDisplay(const std::vector<std::string>& arguments, std::ostream& out) {
    if (auto missing = CommandLine::missingDataFolder(arguments)) {
        out << "Tarvo: " << *missing << std::endl;
        return 1;
    }
    out << "Tarvo: no display is available for the windows; run 'tarvo --help' for the "
           "commands."
        << std::endl;
    return 0;
}

namespace {

// The start-up steps and the frame on one data folder, until the frame closes. `switchTo` gets
// the folder the director opened through the frame, if that is why it closed.
int runFrame(QApplication& application, std::unique_ptr<AppContext> context,
             std::filesystem::path& switchTo) {
    std::filesystem::create_directories(context->paths().dataFolder);
    std::filesystem::create_directories(context->paths().configFolder);
    Preferences preferences(context->paths());
    ui::PlacementKeeper placements(preferences);
    application.installEventFilter(&placements);
    ui::KeyHandler keys;
    application.installEventFilter(&keys);
    // F1 and the Help buttons open the manual; its index lives in the user's cache.
    ui::HelpLauncher help(
        ui::HelpManual::locate(QCoreApplication::applicationDirPath()),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help"));
    ui::HelpKey helpKey(
        [&help](const QStringList& keywords, QWidget* from) { help.show(keywords, from); });
    application.installEventFilter(&helpKey);

    // A file recorded as damaged by an earlier run is offered for repair first.
    Startup startup(*context);
    if (StartupWindows::offerRepair(*context, startup.badFile()) ==
        StartupWindows::Repair::EndProgram)
        return 0;
    // The calendar library's settings.
    ui::KalendoLibrary kalendo;
    const bool calendar =
        kalendo.load(ui::KalendoLibrary::candidates(QCoreApplication::applicationDirPath()));
    kalendo.prepare(preferences, QString::fromStdString(context->paths().dataFolder.string()));
    keys.setDatePicker(&kalendo);

    // A new program version freshens every file in the file manager first. The version is
    // written only when every file made it; otherwise the start-up below tries again and says
    // what failed.
    if (context->upgradeRequested || preferences.storedVersion() != Startup::kVersion) {
        if (StartupWindows::runUpgrade(*context)) {
            (void)preferences.setStoredVersion(Startup::kVersion);
            context->upgradeRequested = false;
        }
    }
    // PrepareEvent asks before it deals afresh an event whose deals a repair lost.
    context->confirmRedeal = [](const std::string& title, const std::string& text) {
        return ui::MessageBox::show(nullptr, title, text, ui::Message::Icon::Question, "&Yes|&No",
                                    2) == 1;
    };
    auto report = startup.run();
    if (!report) {
        ui::MessageBox::show(nullptr, report.error().title, report.error().text,
                             ui::Message::Icon::Critical);
        return 1;
    }
    if (!report.value().damagedFiles.empty() &&
        StartupWindows::offerRepair(*context, startup.badFile()) ==
            StartupWindows::Repair::EndProgram)
        return 0;
    // The windows open the files as they need them; an idle connection would keep the file
    // manager from exclusive use.
    if (context->storeUsers() == 0)
        context->closeStore();
    keys.setEnterTab(context->enterTab);

    FrameWindows windows = desktopWindows(*context, &kalendo);
    windows.helpContents = [&help](QWidget* frame) { help.contents(frame); };
    MainFrame frame(*context, std::move(windows), placements, keys);
    frame.setCalendarState(calendar ? QStringLiteral("Calendar") : QStringLiteral("No calendar"));
    // A logout (SIGHUP) or SIGTERM closes the windows in order, as File > Exit does.
    CloseOnSignal closeOnSignal({SIGTERM, SIGHUP}, [&frame] { frame.close(); });
    frame.show();
    frame.showSplash();
    if (!calendar) {
        frame.tellOnce(
            QStringLiteral("The calendar library could not be loaded: F6 picks no "
                           "dates in this run."));
        std::cerr << "Tarvo: calendar library not loaded: " << kalendo.errorText().toStdString()
                  << '\n';
    }
    for (const auto& warning : report.value().warnings)
        std::cerr << "Tarvo: " << warning << '\n';
    const int code = application.exec();
    switchTo = frame.switchTo();
    return code;
}

}  // namespace

int Desktop::run(int argc, char** argv, const std::vector<std::string>& arguments) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    // A mistyped folder is never made: only "--create" makes one.
    if (auto missing = CommandLine::missingDataFolder(arguments)) {
        std::cerr << "Tarvo: " << *missing << '\n';
        ui::MessageBox::show(nullptr, "Data Folder", *missing, ui::Message::Icon::Critical);
        return 1;
    }
    std::unique_ptr<AppContext> context = CommandLine::contextFor(arguments);
    const bool pcmcia = context->pcmcia;
    for (;;) {
        std::filesystem::path switchTo;
        const int code = runFrame(application, std::move(context), switchTo);
        if (switchTo.empty())
            return code;
        context = std::make_unique<AppContext>(AppPaths::forDataFolder(switchTo));
        context->pcmcia = pcmcia;
    }
}

}  // namespace tarvo
