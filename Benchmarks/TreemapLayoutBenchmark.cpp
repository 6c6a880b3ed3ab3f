// Squarified layout of many weights: the storage map lays out up to the
// children of a folder and one level below them on every change of view.
// The two-level layout of a folder runs beside the bare squarify calls it
// makes on the same weights (one for the folder, one per group), so the
// difference is the layout's own work: filtering, grouping and the tiles.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "StorageMap/TreemapLayout.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"
#include "TreemapTrees.hpp"

namespace {

using velmora::TreemapLayout;
using velmora::TreemapLayoutResult;
using velmora::TreemapRect;
using velmora::bench::generatedTree;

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
        auto rects = TreemapLayout::squarify(weights, {0, 0, 1920, 1080});
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The store's largest map: 41 children (40 and the remainder's place) of 41 each.
void layoutStoreMap(benchmark::State& state) {
    const auto tree = generatedTree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t tiles = 0;
    for (auto _ : state) {
        auto result = TreemapLayoutResult::make(tree, {1280, 820});
        tiles = result.groups.size() + result.leaves.size();
        benchmark::DoNotOptimize(result.leaves.data());
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}

// The same placements as the layout makes, without the layout: the folder's
// weights in its content area, then each group's in the cell the layout gave it.
void bareSquarifyCalls(benchmark::State& state) {
    const auto tree = generatedTree(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto result = TreemapLayoutResult::make(tree, {1280, 820});
    std::vector<double> top;
    for (const auto& child : tree->children) top.push_back(static_cast<double>(child.allocSize));
    std::vector<std::vector<double>> inside;
    std::vector<TreemapRect> areas;
    for (const auto& group : result.groups) {
        std::vector<double> weights;
        for (const auto& child : group.node->children)
            weights.push_back(static_cast<double>(child.allocSize));
        inside.push_back(std::move(weights));
        const auto& r = group.rect;
        areas.push_back({r.x + 2, r.y + 20, r.width - 4, r.height - 22});
    }
    for (auto _ : state) {
        auto rects = TreemapLayout::squarify(top, {3, 3, 1274, 814});
        benchmark::DoNotOptimize(rects.data());
        for (std::size_t i = 0; i < inside.size(); ++i) {
            auto placed = TreemapLayout::squarify(inside[i], areas[i]);
            benchmark::DoNotOptimize(placed.data());
        }
    }
    state.counters["tiles"] = static_cast<double>(result.groups.size() + result.leaves.size());
}

}  // namespace

BENCHMARK(squarify)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(layoutStoreMap)->Args({41, 41})->Args({300, 333})->Unit(benchmark::kMicrosecond);
BENCHMARK(bareSquarifyCalls)->Args({41, 41})->Args({300, 333})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
