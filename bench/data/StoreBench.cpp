#include <benchmark/benchmark.h>

#include "data/Store.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

constexpr int kBoards = 999;

std::vector<Hand> boardsOf(std::int32_t event) {
    std::vector<Hand> boards;
    for (int n = 1; n <= kBoards; ++n) {
        Hand hand;
        hand.event = event;
        hand.number = n;
        hand.dealer = "N";
        hand.vul = "Nil";
        hand.north = hand.altNorth = "01050913172125293337414549";
        hand.south = hand.altSouth = "02061014182226303438424650";
        hand.west = hand.altWest = "03071115192327313539434751";
        hand.east = hand.altEast = "04081216202428323640444852";
        hand.ns = hand.ss = hand.ws = hand.es = "AJ73";
        hand.nh = hand.sh = hand.wh = hand.eh = "QT6";
        hand.nd = hand.sd = hand.wd = hand.ed = "K95";
        hand.nc = hand.sc = hand.wc = hand.ec = "842";
        boards.push_back(hand);
    }
    return boards;
}

// One event of 999 boards: stored in one transaction, read back in key order, then deleted
// with its event.
void BM_EventOf999Boards(benchmark::State& state) {
    testing::TempFolder folder;
    auto store = std::move(Store::open(folder.path())).value();
    std::int32_t number = 0;
    for (auto _ : state) {
        Event event;
        event.name = "Bench " + std::to_string(++number);
        event.category = 1;
        event = store->events().insert(event).value();
        auto boards = boardsOf(event.event);
        if (!store->hands().insertAll(boards))
            state.SkipWithError("insert failed");
        auto read = store->hands().ofEvent(event.event);
        if (read.size() != boards.size())
            state.SkipWithError("read back failed");
        if (!store->events().remove(event.event))
            state.SkipWithError("delete failed");
    }
    state.SetItemsProcessed(state.iterations() * kBoards);
}
BENCHMARK(BM_EventOf999Boards)->Unit(benchmark::kMillisecond);

void BM_InsertOnly(benchmark::State& state) {
    testing::TempFolder folder;
    auto store = std::move(Store::open(folder.path())).value();
    std::int32_t number = 0;
    for (auto _ : state) {
        auto boards = boardsOf(++number);
        if (!store->hands().insertAll(boards))
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations() * kBoards);
}
BENCHMARK(BM_InsertOnly)->Unit(benchmark::kMillisecond);

void BM_ReadInKeyOrder(benchmark::State& state) {
    testing::TempFolder folder;
    auto store = std::move(Store::open(folder.path())).value();
    if (!store->hands().insertAll(boardsOf(1)))
        state.SkipWithError("insert failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->hands().ofEvent(1));
    state.SetItemsProcessed(state.iterations() * kBoards);
}
BENCHMARK(BM_ReadInKeyOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
