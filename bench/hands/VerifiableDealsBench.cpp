// Key-derived deals and the deal history: generating 999 boards from a key and checking a
// 999-board set against the club's fingerprints. Targets: generation no slower than the
// generator it replaces (GenerateAndStore999 of hands_bench, 100 ms at most), the check
// 50 ms at most.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchFolder.h"
#include "data/Store.h"
#include "hands/DealFingerprint.h"
#include "hands/KeyedDeals.h"
#include "hands/KeyedHandGenerator.h"
#include "hands/RepeatCheck.h"
#include "hands/SetKey.h"

namespace tarvo {
namespace {

constexpr int kBoards = 999;

std::unique_ptr<Store> openStore(const std::filesystem::path& folder) {
    auto opened = Store::open(folder);
    if (!opened)
        throw std::runtime_error(opened.error().text);
    return std::move(opened).value();
}

std::int32_t addEvent(Store& store, const std::string& name, int boards = kBoards) {
    Event event;
    event.category = 1;
    event.name = name;
    event.boards = boards;
    return store.events().insert(event).value().event;
}

// The 999 deals of a key, without storing them.
void DeriveKeyed999(benchmark::State& state) {
    const SetKey key = SetKey::random();
    for (auto _ : state) {
        KeyedDeals deals(key);
        for (int board = 1; board <= kBoards; ++board)
            benchmark::DoNotOptimize(deals.board(board));
    }
}
BENCHMARK(DeriveKeyed999)->Unit(benchmark::kMillisecond);

// 999 boards from a fresh key, stored with the key and the fingerprints in one transaction.
void GenerateKeyedAndStore999(benchmark::State& state) {
    BenchFolder folder;
    auto store = openStore(folder.path());
    KeyedHandGenerator generator(*store, 80000);
    for (auto _ : state) {
        state.PauseTiming();
        const auto event = addEvent(*store, "Bench");
        state.ResumeTiming();
        auto made = generator.GenerateHands(event);
        if (!made)
            state.SkipWithError(made.error().text.c_str());
        state.PauseTiming();
        (void)store->events().remove(event);
        state.ResumeTiming();
    }
}
BENCHMARK(GenerateKeyedAndStore999)->Unit(benchmark::kMillisecond);

// A fresh 999-board set against a history of `state.range(0)` earlier sets of 999 boards.
void CheckRepeats999(benchmark::State& state) {
    BenchFolder folder;
    auto store = openStore(folder.path());
    for (int set = 0; set < state.range(0); ++set) {
        KeyedDeals deals(SetKey::random());
        std::vector<BoardPrint> prints;
        for (int board = 1; board <= kBoards; ++board)
            prints.push_back({board, DealFingerprint::of(deals.board(board))});
        (void)store->dealHistory().record({0, set + 1, "Earlier", 80000, "generated", 80000},
                                          prints);
    }
    KeyedDeals fresh(SetKey::random());
    std::vector<BoardPrint> prints;
    for (int board = 1; board <= kBoards; ++board)
        prints.push_back({board, DealFingerprint::of(fresh.board(board))});
    for (auto _ : state) {
        const RepeatReport report = checkRepeats(*store, prints);
        if (!report.clean())
            state.SkipWithError("a fresh set repeats an earlier one");
    }
    state.counters["fingerprints on file"] = static_cast<double>(state.range(0) * kBoards);
}
BENCHMARK(CheckRepeats999)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Fingerprints of 999 boards as the check makes them from the stored deals.
void Fingerprint999(benchmark::State& state) {
    KeyedDeals deals(SetKey::random());
    std::vector<Deal> boards;
    for (int board = 1; board <= kBoards; ++board)
        boards.push_back(deals.board(board));
    for (auto _ : state)
        for (const Deal& deal : boards)
            benchmark::DoNotOptimize(DealFingerprint::of(deal));
}
BENCHMARK(Fingerprint999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
