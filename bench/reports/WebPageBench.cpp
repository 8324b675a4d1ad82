// The hand-record web page of 999 analysed boards: made and written in at most 0.5 s, at most
// 3 KB a board (the bytes_per_board counter).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchFolder.h"
#include "data/Store.h"
#include "hands/ChaChaRandom.h"
#include "hands/HandGenerator.h"
#include "hands/TransferFile.h"
#include "reports/HandRecordPage.h"

namespace tarvo::reports {
namespace {

constexpr int kBoards = 999;

// 999 random deals, each with a double-dummy table and a par as analysis leaves them.
class AnalysedEvent {
  public:
    AnalysedEvent() {
        auto store = std::move(Store::open(folder_.path())).value();
        Event event;
        event.category = 1;
        event.name = "Thursday Pairs";
        event.description = "Club championship, second night";
        event.sponsor = "Harbour Cafe";
        event.boards = kBoards;
        event.date = 82000;
        const std::int32_t number = store->events().insert(event).value().event;
        ChaChaRandom random;
        (void)HandGenerator(*store, random).GenerateHands(number);
        inputs.event = store->events().fetch(number).value();
        inputs.category = "Club nights";
        inputs.config.repHeader = "Harbourside Bridge Club";
        inputs.config.repFoot1 = "12 Quay Street";
        inputs.config.repFoot2 = "Tuesdays and Thursdays 7.30 pm";
        inputs.merixDetails = "Deals by Tarvo";
        inputs.hands = store->hands().ofEvent(number);
        for (const Hand& hand : inputs.hands) {
            BoardResult result;
            result.board = hand.number;
            for (Seat declarer : kDeclarerOrder)
                for (Strain strain : kStrainOrder)
                    result.table.set(declarer, strain,
                                     (hand.number + static_cast<int>(declarer) * 5 +
                                      static_cast<int>(strain) * 3) %
                                         14);
            result.par.score = -1100;
            result.par.contracts = {ParContract{6, Strain::Clubs, "EW", 0, 0},
                                    ParContract{7, Strain::Spades, "NS", 0, 2}};
            inputs.analysis.emplace(hand.number, result);
        }
        page = folder_.path() / "hands.html";
    }

    ReportInputs inputs;
    std::filesystem::path page;

  private:
    BenchFolder folder_;
};

void BM_WebPage(benchmark::State& state) {
    static AnalysedEvent event;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string html = HandRecordPage::write(event.inputs, 1, kBoards);
        if (!writeWholeFile(event.page, html).ok())
            state.SkipWithError("the page could not be written");
        bytes = html.size();
    }
    state.counters["bytes_per_board"] = static_cast<double>(bytes) / kBoards;
    state.counters["boards"] = kBoards;
}
BENCHMARK(BM_WebPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo::reports

BENCHMARK_MAIN();
