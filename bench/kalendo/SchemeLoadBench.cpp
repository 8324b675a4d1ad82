// Cost of a scheme-taking call: every call opens the scheme file and reads one record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "SchemeFile.h"
#include "kalendo.h"

namespace {

std::filesystem::path schemeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kalendo-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    kalendo::SchemeRecord record = kalendo::SchemeRecord::defaults(2);
    record.firstDay = 2;
    kalendo::SchemeFile((folder / "CAL.DAT").string()).save(record);
    return folder;
}

void callWithScheme(benchmark::State& state) {
    const std::filesystem::path folder = schemeFolder();
    std::strncpy(KalendoPath, (folder.string() + "/").c_str(), sizeof KalendoPath - 1);
    std::int32_t day = 80'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KLDOW(++day, static_cast<std::int32_t>(state.range(0))));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(callWithScheme)->Arg(2)->Arg(9);  // a record found, a number without one

void callWithoutFile(benchmark::State& state) {
    std::strncpy(KalendoPath, "/nonexistent/kalendo/", sizeof KalendoPath - 1);
    std::int32_t day = 80'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KLDOW(++day, 2));
    }
}
BENCHMARK(callWithoutFile);

void callWithoutScheme(benchmark::State& state) {
    std::int32_t day = 80'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KLDAYOFYEAR(++day));
    }
}
BENCHMARK(callWithoutScheme);

}  // namespace

BENCHMARK_MAIN();
