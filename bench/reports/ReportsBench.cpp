// Making and writing the PDF of 999 boards: each hand-record style, travellers and labels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>
#include <filesystem>
#include <memory>

#include "bench/BenchFolder.h"
#include "data/Store.h"
#include "hands/ChaChaRandom.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/DoubleDummySolver.h"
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
        auto store = std::move(Store::open(folder_.path())).value();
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
        pdf = QString::fromStdString((folder_.path() / "out.pdf").string());
    }

    ReportInputs inputs;
    QString pdf;

  private:
    BenchFolder folder_;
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

// Style E (the analysis of each board) on a 999-board event: the first page when nothing is
// solved yet (only the boards printed are solved), and the whole set with every board stored.
class AnalysedEvent {
  public:
    AnalysedEvent() {
        store = std::move(Store::open(folder.path())).value();
        Event event;
        event.category = 1;
        event.name = "Benchmark";
        event.boards = kBoards;
        number = store->events().insert(event).value().event;
        ChaChaRandom random;
        (void)HandGenerator(*store, random).GenerateHands(number);
        inputs.event = store->events().fetch(number).value();
        inputs.hands = store->hands().ofEvent(number);
        pdf = QString::fromStdString((folder.path() / "out.pdf").string());
    }

    // Every board given the analysis of board 1 (what is printed costs the same whatever the
    // figures), stored against its own deal so that none needs solving.
    void storeEveryBoard() {
        DdsSolver solver;
        (void)DoubleDummyAnalyser(*store, solver).analyse(number, {}, 1, 1);
        const BoardResult first = DoubleDummyAnalyser::storedResults(*store, number).at(1);
        std::vector<BoardAnalysis> all;
        for (const Hand& hand : inputs.hands) {
            BoardResult result = first;
            result.board = hand.number;
            all.push_back(result.toStored(number, dealFingerprint(hand)));
        }
        (void)store->analysis().storeAll(all);
    }

    BenchFolder folder;  // first: the store inside it closes before the folder goes
    std::unique_ptr<Store> store;
    std::int32_t number = 0;
    ReportInputs inputs;
    QString pdf;
};

void print(benchmark::State& state, AnalysedEvent& event, int last) {
    const HandRecordStyle& style = *HandRecordStyles::find("E");
    const QString failure =
        writePdf(HandRecordReport::build(style, event.inputs, 1, last), event.pdf);
    if (!failure.isEmpty())
        state.SkipWithError(failure.toStdString().c_str());
}

// `print handrecords N --style E --from 1 --to 1` on a set never analysed.
void StyleEFirstBoardUnsolved(benchmark::State& state) {
    AnalysedEvent event;
    DdsSolver solver;
    for (auto _ : state) {
        state.PauseTiming();
        (void)event.store->analysis().removeOfEvent(event.number);
        state.ResumeTiming();
        auto solved = DoubleDummyAnalyser(*event.store, solver).analyse(event.number, {}, 1, 1);
        if (!solved || solved.value().solved != 1)
            state.SkipWithError("board 1 was not solved alone");
        event.inputs.analysis = DoubleDummyAnalyser::storedResults(*event.store, event.number);
        print(state, event, 1);
    }
}
BENCHMARK(StyleEFirstBoardUnsolved)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 999 boards printed with their stored analysis.
void StyleEWholeSetStored(benchmark::State& state) {
    AnalysedEvent event;
    event.storeEveryBoard();
    for (auto _ : state) {
        event.inputs.analysis = DoubleDummyAnalyser::storedResults(*event.store, event.number);
        if (event.inputs.analysis.size() != static_cast<std::size_t>(kBoards))
            state.SkipWithError("not every board is stored");
        print(state, event, kBoards);
    }
}
BENCHMARK(StyleEWholeSetStored)->Unit(benchmark::kMillisecond)->UseRealTime();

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
