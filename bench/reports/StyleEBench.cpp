// Hand records with the analysis (style E) of a 999-board event: the first page when nothing is
// solved yet (only the boards printed are solved), and the whole set with every board stored.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>
#include <filesystem>
#include <memory>

#include "data/Store.h"
#include "hands/ChaChaRandom.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/DoubleDummySolver.h"
#include "hands/HandGenerator.h"
#include "reports/HandRecordReport.h"
#include "reports/HeapTuning.h"
#include "reports/PaintingSession.h"
#include "reports/PdfOutput.h"

namespace tarvo::reports {
namespace {

constexpr int kBoards = 999;

class AnalysedEvent {
  public:
    AnalysedEvent() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvo-style-e-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        store = std::move(Store::open(folder_)).value();
        Event event;
        event.category = 1;
        event.name = "Benchmark";
        event.boards = kBoards;
        number = store->events().insert(event).value().event;
        ChaChaRandom random;
        (void)HandGenerator(*store, random).GenerateHands(number);
        inputs.event = store->events().fetch(number).value();
        inputs.hands = store->hands().ofEvent(number);
        pdf = QString::fromStdString((folder_ / "out.pdf").string());
    }
    ~AnalysedEvent() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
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

    std::unique_ptr<Store> store;
    std::int32_t number = 0;
    ReportInputs inputs;
    QString pdf;

  private:
    std::filesystem::path folder_;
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
