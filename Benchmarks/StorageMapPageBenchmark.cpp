// The Storage Map page's first map of a folder on a generated index of
// 1,000,000 records below the home folder (and a second scan of as many
// beside it): the page's way (a fresh storage-map store reading the tree on
// a worker pool and answering on the main thread, the page's layout cache,
// the painting into an image) beside the bare calls of the same work
// (directoryTree, TreemapLayoutResult::make, TreemapRenderer::render),
// alternated pair by pair, for the home folder and one of its folders.
// Offscreen, pixel ratio 1, 1280 x 820. Run in a Release build:
// StorageMapPageBenchmark (VELMORA_BENCH_PAIRS pairs, 5 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QGuiApplication>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "BenchmarkMain.hpp"
#include "Features/StorageMap/TreemapRenderer.hpp"
#include "GeneratedIndex.hpp"
#include "Model/StoredDateCodec.hpp"
#include "State/StorageMapStore.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "StorageMap/TreemapLayoutCache.hpp"

namespace {

using namespace velmora;

const std::string bigScan = "bench-map";
const std::string otherScan = "bench-map-other";
const std::string home = "/home/bench";
constexpr TreemapSize mapSize{1280, 820};

// A home folder of six top folders of nested folders of 1,000 entries, and a
// few files of its own.
std::vector<GeneratedScan::Segment> segments(const std::string& root, long long count) {
    const long long rest = std::max(count - 900'050, 0LL);
    return {{root + "/Movies", 300'000, true},
            {root + "/Projects", 250'000, true},
            {root + "/Documents", 200'000, true},
            {root + "/Library/Caches", 100'000, true},
            {root + "/Downloads", 50'000, true},
            {root + "/Music", rest, true},
            {root, 50, false}};
}

GeneratedScan::Values draw(std::string&, bool isDirectory, std::mt19937_64& random) {
    static const char* categories[] = {"Apps", "SystemData", "DevCache", "Media", "Documents", "Other"};
    std::uniform_int_distribution<long long> blocks(1, 4096);
    GeneratedScan::Values values;
    values.size = isDirectory ? 0 : blocks(random) * blocks(random) * 16;
    values.modifiedAt = StoredDateCodec::text(Date{std::chrono::milliseconds{1'700'000'000'000}});
    const auto r = random();
    if (r % 7 != 6) values.category = categories[r % 6];
    return values;
}

GeneratedIndex& benchIndex() {
    static const GeneratedIndex::Layout layout{bigScan, otherScan, home, "/home/other", segments, draw};
    return GeneratedIndex::of(bench::benchFolder("storage-map"), layout, 1);
}

double millisecondsOf(const std::function<void()>& body) {
    const auto started = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// The page's way: a store that has read nothing (as after a reclaim or on
// another scan), its read on the pool answered on the main thread, then the
// page's layout cache and the canvas's painting. The tiles drawn.
std::size_t pageFirstMap(const std::string& folder, QThreadPool& pool) {
    auto store = std::make_shared<StorageMapStore>();
    TreemapLayoutCache cache;
    QEventLoop loop;
    StorageMapStore::Tree tree;
    store->tree(&pool, benchIndex().store, bigScan, folder, &loop, [&](StorageMapStore::TreeAnswer answer) {
        tree = std::move(answer.tree);
        loop.quit();
    });
    loop.exec();
    if (!tree) throw std::runtime_error("the tree of " + folder + " could not be read");
    const auto layout = cache.layout(tree, mapSize);
    const QImage image = TreemapRenderer::render(*layout, 1);
    benchmark::DoNotOptimize(image.constBits());
    return layout->groups.size() + layout->leaves.size();
}

// The same work called straight: the tree read, the layout, the painting.
std::size_t bareFirstMap(const std::string& folder) {
    auto tree = std::make_shared<const DirectoryNode>(directoryTree(
        *benchIndex().store, bigScan, folder, StorageMapStore::treeDepth, StorageMapStore::maxChildren));
    const TreemapLayoutResult layout = TreemapLayoutResult::make(tree, mapSize);
    const QImage image = TreemapRenderer::render(layout, 1);
    benchmark::DoNotOptimize(image.constBits());
    return layout.groups.size() + layout.leaves.size();
}

void firstMap(benchmark::State& state, const std::string& folder) {
    QThreadPool pool;
    std::size_t tiles = 0;
    bareFirstMap(folder);  // warm the page cache of the index for both sides
    AlternatedFigures figures;
    for (auto _ : state) {
        std::vector<double> ours;
        std::vector<double> bare;
        const int pairs = alternatedPairs();
        for (int i = 0; i < pairs; ++i) {
            ours.push_back(millisecondsOf([&] { tiles = pageFirstMap(folder, pool); }));
            bare.push_back(millisecondsOf([&] { tiles = bareFirstMap(folder); }));
        }
        figures = AlternatedFigures::of(ours, bare);
    }
    state.counters["page_ms"] = figures.ours;
    state.counters["bare_ms"] = figures.tool;
    state.counters["ratio"] = figures.tool > 0 ? figures.ours / figures.tool : 0;
    state.counters["tiles"] = static_cast<double>(tiles);
    printBenchRow(fmt::format("storage map first map of {} (1M records)", folder), figures.ours, figures.tool,
                  "ms", "<=1.10", figures.pairs, fmt::format("{} tiles", tiles), figures.ratios);
}

}  // namespace

BENCHMARK_CAPTURE(firstMap, home, home)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstMap, movies, home + "/Movies")->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    return velmora::bench::runBenchmarksIn<QGuiApplication>(argc, argv);
}
