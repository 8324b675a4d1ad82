// Cold start of the windows: from nothing to a main frame that takes commands, on a data
// folder of 1,000 events; and how long the GUI thread is held while the file manager
// freshens those files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/desktop/DesktopWindows.h"
#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "shell/windows/MainFrame.h"
#include "shell/windows/RuntimeFileManager.h"
#include "tests/support/TempFolder.h"
#include "ui/KeyHandler.h"
#include "ui/MessageBox.h"
#include "ui/PlacementKeeper.h"

namespace tarvo {
namespace {

constexpr int kEvents = 1000;

// A data folder of 1,000 events of 24 boards each, made once.
const std::filesystem::path& dataFolder() {
    static testing::TempFolder folder;
    static bool filled = [] {
        AppContext context(AppPaths{folder.path(), folder / "config"});
        (void)Startup(context).run();
        Store& store = *context.store().value();
        auto transaction = store.transaction();
        for (int n = 1; n <= kEvents; ++n) {
            Event event;
            event.name = "Club night " + std::to_string(n);
            event.category = 1 + n % 10;
            event.boards = 24;
            event.date = 82000 + n;
            (void)store.events().insert(event);
        }
        (void)transaction.commit();
        return true;
    }();
    (void)filled;
    return folder.path();
}

void BM_ColdStartToUsableFrame(benchmark::State& state) {
    const auto& folder = dataFolder();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        AppContext context(AppPaths{folder, folder / "config"});
        Preferences preferences(context.paths());
        ui::PlacementKeeper placements(preferences);
        ui::KeyHandler keys;
        auto report = Startup(context).run();
        if (!report)
            state.SkipWithError("start-up failed");
        context.closeStore();
        MainFrame frame(context, desktopWindows(context, nullptr), placements, keys);
        frame.show();
        frame.showSplash();
        if (!QTest::qWaitForWindowExposed(&frame))
            state.SkipWithError("frame not shown");
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        frame.close();
    }
}
BENCHMARK(BM_ColdStartToUsableFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A heartbeat timer every 5 ms on the GUI thread while the file manager freshens every file;
// the longest gap between two beats is how long the GUI thread was held.
void BM_FileManagerFreshenHeartbeat(benchmark::State& state) {
    const auto& folder = dataFolder();
    ui::MessageBoxSeam boxes;
    double longest = 0;
    for (auto _ : state) {
        AppContext context(AppPaths{folder, folder / "config"});
        RuntimeFileManager window(context);
        window.show();
        bool finished = false;
        QObject::connect(&window, &RuntimeFileManager::actionFinished, [&] { finished = true; });
        QElapsedTimer beat;
        qint64 gap = 0;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { gap = std::max(gap, beat.restart()); });
        window.tagAll();
        heartbeat.start(5);
        beat.start();
        if (!window.runAction(MaintenanceAction::Freshen))
            state.SkipWithError("did not start");
        while (!finished)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        gap = std::max(gap, beat.elapsed());
        heartbeat.stop();
        longest = std::max(longest, static_cast<double>(gap));
    }
    if (!boxes.shown().empty())
        state.SkipWithError(boxes.shown().front().text.c_str());
    state.counters["longest_gui_gap_ms"] = longest;
}
BENCHMARK(BM_FileManagerFreshenHeartbeat)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarvo

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
