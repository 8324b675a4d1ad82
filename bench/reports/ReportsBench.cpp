// Making and writing the PDF of 999 boards: each hand-record style, travellers and labels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>
#include <filesystem>
#include <memory>

#include "data/Store.h"
#include "hands/ChaChaRandom.h"
#include "hands/HandGenerator.h"
#include "reports/HandRecordReport.h"
#include "reports/HeapTuning.h"
#include "reports/LabelReport.h"
#include "reports/PaintingSession.h"
#include "reports/PdfOutput.h"
#include "reports/TravellerReport.h"

namespace tarvo::reports {
namespace {

constexpr int kBoards = 999;

// 999 random deals made once, in a store in a temporary folder.
class Boards {
  public:
    Boards() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        auto store = std::move(Store::open(folder_)).value();
        Event event;
        event.category = 1;
        event.name = "Benchmark";
        event.boards = kBoards;
        event.date = 82000;
        const std::int32_t number = store->events().insert(event).value().event;
        ChaChaRandom random;
        (void)HandGenerator(*store, random).GenerateHands(number);
        inputs.event = store->events().fetch(number).value();
        inputs.config.repHeader = "Harbourside Bridge Club";
        inputs.merixDetails = "Deals by Tarvo";
        inputs.hands = store->hands().ofEvent(number);
        pdf = QString::fromStdString((folder_ / "out.pdf").string());
    }
    ~Boards() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    ReportInputs inputs;
    QString pdf;

  private:
    std::filesystem::path folder_;
};

Boards& boards() {
    static Boards made;
    return made;
}

void write(benchmark::State& state, const ReportDocument& document) {
    const QString failure = writePdf(document, boards().pdf);
    if (!failure.isEmpty())
        state.SkipWithError(failure.toStdString().c_str());
    state.counters["pages"] = document.pageCount();
}

void BM_HandRecords(benchmark::State& state) {
    const HandRecordStyle& style =
        HandRecordStyles::all()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel("style " + style.letter);
    for (auto _ : state)
        write(state, HandRecordReport::build(style, boards().inputs, 1, kBoards));
}
BENCHMARK(BM_HandRecords)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Travellers(benchmark::State& state) {
    for (auto _ : state)
        write(state,
              TravellerReport::build(*TravellerStyles::find("A"), boards().inputs, "B Section"));
}
BENCHMARK(BM_Travellers)->Unit(benchmark::kMillisecond);

void BM_Labels(benchmark::State& state) {
    const LabelStock stock{210, 297, 94, 74, 5, 22, 12};
    for (auto _ : state)
        write(state, LabelReport::build(stock, boards().inputs, 1, kBoards));
}
BENCHMARK(BM_Labels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo::reports

int main(int argc, char** argv) {
    tarvo::reports::keepLargeBuffersInHeap();  // as the program does
    tarvo::reports::PaintingSession painting;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
