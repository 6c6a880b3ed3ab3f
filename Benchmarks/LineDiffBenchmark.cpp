// The review's line diff at its cell limit: 2000 old against 2000 new lines
// with every third line changed (target: under 50 ms), and 4001 lines, which
// fall back to all removals then all additions (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "Agents/LineDiff.hpp"

namespace {

std::string text(int lines, bool changed) {
    std::string out;
    for (int i = 0; i < lines; ++i) {
        out += changed && i % 3 == 0 ? fmt::format("  \"changed-{}\": {},\n", i, i) : fmt::format("  \"key-{}\": {},\n", i, i);
    }
    return out;
}

void BM_DiffAtTheCellLimit(benchmark::State& state) {
    const std::string before = text(2000, false);
    const std::string after = text(2000, true);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::LineDiff::diff(before, after));
}
BENCHMARK(BM_DiffAtTheCellLimit)->Unit(benchmark::kMillisecond);

void BM_DiffOverTheLineLimit(benchmark::State& state) {
    const std::string before = text(4001, false);
    const std::string after = text(10, true);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::LineDiff::diff(before, after));
}
BENCHMARK(BM_DiffOverTheLineLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
