// Squarified layout of many weights: the storage map lays out up to the
// children of a folder and one level below them on every change of view.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "StorageMap/TreemapLayout.hpp"

namespace {

std::vector<double> folderSizes(size_t count) {
    std::mt19937_64 random(7);
    std::lognormal_distribution<double> size(12.0, 3.0);
    std::vector<double> weights(count);
    for (auto& w : weights) w = size(random);
    return weights;
}

void squarify(benchmark::State& state) {
    const auto weights = folderSizes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto rects = velmora::TreemapLayout::squarify(weights, {0, 0, 1920, 1080});
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(squarify)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
