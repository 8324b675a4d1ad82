#include <benchmark/benchmark.h>
#include <dds/dll.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchFolder.h"
#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/HandGenerator.h"
#include "hands/RandomSource.h"

// The analysis of an event against DDS's own batch call on the same deals, in the same run.
namespace tarvo {
namespace {

class SplitMix : public RandomSource {
  public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint32_t uniform(std::uint32_t low, std::uint32_t high) override {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return low + static_cast<std::uint32_t>(z % (std::uint64_t{high} - low + 1));
    }

  private:
    std::uint64_t state_;
};

// An event of `boards` repeatable deals in a fresh store.
struct BenchEvent {
    explicit BenchEvent(int boards) {
        store = std::move(Store::open(folder.path())).value();
        Event event;
        event.category = 1;
        event.name = "Bench";
        event.boards = boards;
        number = store->events().insert(event).value().event;
        SplitMix random(static_cast<std::uint64_t>(boards));
        (void)HandGenerator(*store, random).GenerateHands(number);
        for (const Hand& hand : store->hands().ofEvent(number))
            deals.push_back(Deal::fromHand(hand).value());
    }
    BenchFolder folder;
    std::unique_ptr<Store> store;
    std::int32_t number = 0;
    std::vector<Deal> deals;
};

// DDS alone: the deals in CalcAllTables calls of up to 32 tables, nothing else.
void BM_DdsBatchCall(benchmark::State& state) {
    BenchEvent event(static_cast<int>(state.range(0)));
    SetMaxThreads(0);
    auto input = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto pars = std::make_unique<allParResults>();
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    const int handOf[4] = {0, 2, 3, 1};  // Seat (N, S, W, E) to DDS hand
    for (auto _ : state) {
        for (std::size_t at = 0; at < event.deals.size(); at += 32) {
            const std::size_t count = std::min<std::size_t>(32, event.deals.size() - at);
            *input = ddTableDeals{};
            input->noOfTables = static_cast<int>(count);
            for (std::size_t i = 0; i < count; ++i)
                for (Seat seat : kRecordSeatOrder)
                    for (const Card& card : event.deals[at + i].cards(seat))
                        input->deals[i].cards[handOf[static_cast<int>(seat)]]
                                             [4 - static_cast<int>(card.suit())] |=
                            1u << (card.rank() + 1);
            if (CalcAllTables(input.get(), -1, filter, results.get(), pars.get()) != 1)
                state.SkipWithError("DDS failed");
        }
        benchmark::DoNotOptimize(results->results[0].resTable[0][0]);
    }
}

// Ours: solve, par for dealer and vulnerability, stored in one transaction.
void BM_AnalyseEvent(benchmark::State& state) {
    BenchEvent event(static_cast<int>(state.range(0)));
    DdsSolver solver;
    for (auto _ : state) {
        state.PauseTiming();
        (void)event.store->analysis().removeOfEvent(event.number);
        state.ResumeTiming();
        auto outcome = DoubleDummyAnalyser(*event.store, solver).analyse(event.number);
        if (!outcome || outcome.value().solved != state.range(0))
            state.SkipWithError("analysis failed");
    }
}

BENCHMARK(BM_DdsBatchCall)
    ->Arg(24)
    ->Arg(99)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_AnalyseEvent)
    ->Arg(24)
    ->Arg(99)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
