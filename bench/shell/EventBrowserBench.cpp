// The event browser over 10,000 events (time until the first rows are shown), and how long the
// GUI thread goes without turning its event loop while a 999-board file is imported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include "hands/HandExporter.h"
#include "shell/AppContext.h"
#include "shell/DefaultRecords.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/EventColumns.h"
#include "shell/windows/ImportBRI.h"
#include "tests/support/TempFolder.h"
#include "ui/BrowseTable.h"

namespace tarvo {
namespace {

constexpr int kEvents = 10000;

// A data folder of 10,000 events in category 1 (and the default categories).
class Sample {
  public:
    Sample() : context(AppPaths{folder.path(), folder / "config"}) {
        Store& store = *context.openStore().value();
        for (const Category& category : DefaultRecords::categories())
            (void)store.categories().insert(category);
        auto transaction = store.transaction();
        for (int i = 0; i < kEvents; ++i) {
            Event event;
            event.name = "Club event " + std::to_string(100000 + i);
            event.category = 1 + i % 10;
            event.boards = 24;
            event.date = 80000 + i;
            (void)store.events().insert(event);
        }
        (void)transaction.commit();
    }
    testing::TempFolder folder;
    AppContext context;
};

Sample& sample() {
    static Sample instance;
    return instance;
}

void BM_EventModelFirstRows(benchmark::State& state) {
    Store& store = *sample().context.store().value();
    for (auto _ : state) {
        std::unique_ptr<EventModel> model(makeEventsByName(store, nullptr));
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(model->data(model->index(row, 0), Qt::DisplayRole));
    }
    state.counters["events"] = kEvents;
}
BENCHMARK(BM_EventModelFirstRows)->Unit(benchmark::kMillisecond);

void BM_EventBrowserShown(benchmark::State& state) {
    for (auto _ : state) {
        auto window =
            std::make_unique<BrowseEvents>(sample().context, EventActions{}, nullptr, nullptr);
        window->tabs()->setCurrentIndex(1);  // all 10,000 events
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->allList()->highlightedRow());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventBrowserShown)->Unit(benchmark::kMillisecond);

// The longest pause of a 5 ms timer on the GUI thread while the import window imports 999 boards.
void BM_ImportGuiStall(benchmark::State& state) {
    Sample& data = sample();
    Store& store = *data.context.store().value();
    static std::int32_t big = [&] {
        Event event;
        event.name = "Big";
        event.category = 2;
        event.boards = 999;
        auto stored = store.events().insert(event).value();
        (void)PrepareEvent(data.context, stored.event);
        (void)HandExporter(store).exportEvent(stored.event, data.folder.path(), "BIG",
                                              DealFileFormat::Bri);
        return stored.event;
    }();
    benchmark::DoNotOptimize(big);
    double worst = 0;
    for (auto _ : state) {
        ImportBRI window(data.context, nullptr);
        window.show();
        window.fileField()->setText(QString::fromStdString((data.folder / "BIG.BRI").string()));
        QSignalSpy ended(&window, &ImportBRI::importEnded);
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        tick.start();
        sinceTick.start();
        window.importNow();
        ended.wait(60000);
        worst = std::max(worst, longest);
    }
    state.counters["longest_gui_pause_ms"] = worst;
}
BENCHMARK(BM_ImportGuiStall)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarvo

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
