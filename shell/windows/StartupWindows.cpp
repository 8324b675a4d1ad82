#include "shell/windows/StartupWindows.h"

#include <functional>

#include <QEventLoop>
#include <QPointer>

#include "data/DataFile.h"
#include "shell/AppContext.h"
#include "shell/Startup.h"
#include "shell/windows/FileManagerModel.h"
#include "shell/windows/RuntimeFileManager.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {

// Shows the file manager on its own, runs `begin` and waits until the window has closed.
void runUntilClosed(RuntimeFileManager* window, const std::function<void()>& begin = {}) {
    QPointer<RuntimeFileManager> alive(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (begin)
        begin();
    if (alive)
        loop.exec();
}

}  // namespace

StartupWindows::Repair StartupWindows::offerRepair(AppContext& context,
                                                   const std::string& badFile) {
    if (badFile.empty())
        return Repair::None;
    int answer = ui::MessageBox::show(
        nullptr, "Warning",
        "Warning : The program may have crashed attempting to open the file " + badFile +
            ". Do you wish to have the program attempt to fix the file ? ",
        ui::Message::Icon::Warning, "&Yes|&No", 1);
    if (answer != 1)
        return Repair::GoOn;
    ui::MessageBox::show(nullptr, "Information",
                         "This program needs to close while the Fix Utility attempts to fix the "
                         "file. When the fix program finishes running you can run this "
                         "application again.",
                         ui::Message::Icon::Information);
    context.closeStore();
    const DataFileInfo* info = findDataFile(badFile);
    if (info) {
        auto* window = new RuntimeFileManager(context);
        for (int row = 0; row < window->model()->rowCount(); ++row)
            if (window->model()->file(row) == info->file)
                window->model()->toggleTag(row);
        QObject::connect(window, &RuntimeFileManager::actionFinished, window, &QWidget::close);
        runUntilClosed(window, [window] {
            if (!window->runAction(MaintenanceAction::Fix))
                window->close();
        });
    }
    (void)Startup(context).clearBadFile();
    return Repair::EndProgram;
}

bool StartupWindows::runUpgrade(AppContext& context) {
    context.closeStore();
    const bool requested = context.upgradeRequested;
    context.upgradeRequested = true;
    auto* window = new RuntimeFileManager(context);
    bool complete = false;
    QObject::connect(
        window, &RuntimeFileManager::actionFinished,
        [&complete, window](bool cancelled) { complete = !cancelled && window->failures() == 0; });
    runUntilClosed(window);
    context.upgradeRequested = requested;
    return complete;
}

}  // namespace tarvo
