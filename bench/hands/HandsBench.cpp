#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchFolder.h"
#include "data/Store.h"
#include "hands/ChaChaRandom.h"
#include "hands/HandExporter.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"

namespace tarvo {
namespace {

constexpr int kBoards = 999;

std::unique_ptr<Store> openStore(const std::filesystem::path& folder) {
    auto opened = Store::open(folder);
    if (!opened)
        throw std::runtime_error(opened.error().text);
    return std::move(opened).value();
}

std::int32_t addEvent(Store& store, const std::string& name) {
    Event event;
    event.category = 1;
    event.name = name;
    event.boards = kBoards;
    return store.events().insert(event).value().event;
}

// The cryptographic source with the per-card draw count pinned at its maximum of 200.
class MostDraws : public RandomSource {
  public:
    std::uint32_t uniform(std::uint32_t low, std::uint32_t high) override {
        return low == 1 && high == 200 ? 200 : stream_.uniform(low, high);
    }

  private:
    ChaChaRandom stream_;
};

template <typename Source>
void generateAndStore(benchmark::State& state) {
    BenchFolder folder;
    auto store = openStore(folder.path());
    Source random;
    HandGenerator generator(*store, random);
    for (auto _ : state) {
        state.PauseTiming();
        const auto event = addEvent(*store, "Bench");
        state.ResumeTiming();
        auto made = generator.GenerateHands(event);
        if (!made)
            state.SkipWithError(made.error().text.c_str());
        state.PauseTiming();
        state.counters["draws per card"] = generator.drawsPerCard();
        (void)store->events().remove(event);
        state.ResumeTiming();
    }
}

// 999 boards dealt and stored in one transaction; the draw count per card is whatever the
// counters give (1 to 200).
void GenerateAndStore999(benchmark::State& state) {
    generateAndStore<ChaChaRandom>(state);
}
BENCHMARK(GenerateAndStore999)->Unit(benchmark::kMillisecond);

// The worst case: 200 draws for every card, 10,400 a board.
void GenerateAndStore999MostDraws(benchmark::State& state) {
    generateAndStore<MostDraws>(state);
}
BENCHMARK(GenerateAndStore999MostDraws)->Unit(benchmark::kMillisecond);

void ChaChaUniformDraw(benchmark::State& state) {
    ChaChaRandom random;
    std::uint32_t high = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.uniform(1, high));
        high = high == 52 ? 1 : high + 1;
    }
}
BENCHMARK(ChaChaUniformDraw);

struct DealFileFixture {
    DealFileFixture() : store(openStore(folder.path())) {
        ChaChaRandom random;
        event = addEvent(*store, "Source");
        if (!HandGenerator(*store, random).GenerateHands(event))
            throw std::runtime_error("generation failed");
    }
    BenchFolder folder;
    std::unique_ptr<Store> store;
    std::int32_t event = 0;
};

void exportDeals(benchmark::State& state, DealFileFormat format) {
    DealFileFixture fixture;
    for (auto _ : state) {
        auto exported = HandExporter(*fixture.store)
                            .exportEvent(fixture.event, fixture.folder.path(), "", format);
        if (!exported)
            state.SkipWithError(exported.error().text.c_str());
    }
}

void ExportBri999(benchmark::State& state) {
    exportDeals(state, DealFileFormat::Bri);
}
BENCHMARK(ExportBri999)->Unit(benchmark::kMillisecond);

void ExportPbn999(benchmark::State& state) {
    exportDeals(state, DealFileFormat::Pbn);
}
BENCHMARK(ExportPbn999)->Unit(benchmark::kMillisecond);

void importDeals(benchmark::State& state, DealFileFormat format) {
    DealFileFixture fixture;
    auto exported =
        HandExporter(*fixture.store).exportEvent(fixture.event, fixture.folder.path(), "", format);
    if (!exported) {
        state.SkipWithError(exported.error().text.c_str());
        return;
    }
    HandImporter importer(*fixture.store, 80000);
    for (auto _ : state) {
        auto imported = importer.importFile(exported.value().destination);
        if (!imported) {
            state.SkipWithError(imported.error().text.c_str());
            break;
        }
        state.PauseTiming();
        (void)fixture.store->events().remove(imported.value().event);
        state.ResumeTiming();
    }
}

void ImportBri999(benchmark::State& state) {
    importDeals(state, DealFileFormat::Bri);
}
BENCHMARK(ImportBri999)->Unit(benchmark::kMillisecond);

void ImportPbn999(benchmark::State& state) {
    importDeals(state, DealFileFormat::Pbn);
}
BENCHMARK(ImportPbn999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo

BENCHMARK_MAIN();
