// The category sheet's System Data on the query benchmarks' generated index
// of 1,000,000 records: the sheet's way (its model over an application
// state, the bucket sums and the first bucket's 50 largest files streamed
// through two IndexStreams on the state's pool, their reports hopping to the
// main thread, until both final lists are in) beside the bare core reads
// (StreamingTopPaths::systemDataBuckets and the bucket's topPaths, run side
// by side on two threads as the sheet runs them), alternated pair by pair.
// Run in a Release build: SystemDataSheetBenchmark (VELMORA_BENCH_PAIRS
// pairs, 5 by default).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchRow.hpp"
#include "BenchmarkMain.hpp"
#include "Features/Overview/CategoryDrillDownModel.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "QueryBenchLayout.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point started) {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// The first bucket the sheet lists: the largest.
SystemDataBucket firstBucket(IndexStore& store) {
    const auto buckets = CategoryDrillDownModel::sortedBuckets(
        StreamingTopPaths::systemDataBuckets(store, QueryBenchLayout::bigScan));
    if (buckets.empty()) throw std::runtime_error("the index has no System Data");
    return buckets.front().bucket;
}

struct Lists {
    std::size_t buckets = 0;
    std::size_t paths = 0;
};

// One showing of the sheet, its first bucket open from the start, to both final lists.
Lists sheetLoad(VelmoraAppState& state, SystemDataBucket bucket) {
    const QString raw = QString::fromStdString(std::string(SystemDataBuckets::rawValue(bucket)));
    CategoryDrillDownModel model;
    model.setAppState(&state);
    model.setCategory(QStringLiteral("SystemData"));
    model.setStartExpanded(raw);
    QEventLoop loop;
    const auto finished = [&] {
        return !model.fetching() && model.bucket(raw).value(QStringLiteral("done")).toBool();
    };
    QObject::connect(&model, &CategoryDrillDownModel::changed, [&] {
        if (finished()) loop.quit();
    });
    model.start();
    if (!finished()) loop.exec();
    return {static_cast<std::size_t>(model.buckets().size()),
            static_cast<std::size_t>(model.bucket(raw).value(QStringLiteral("rows")).toList().size())};
}

Lists bareLoad(IndexStore& store, SystemDataBucket bucket) {
    Lists lists;
    std::thread paths([&] {
        lists.paths = StreamingTopPaths::topPaths(store, QueryBenchLayout::bigScan,
                                                  TopPathsFilter::systemDataBucket(bucket),
                                                  CategoryDrillDownModel::bucketPathLimit)
                          .size();
    });
    lists.buckets = StreamingTopPaths::systemDataBuckets(store, QueryBenchLayout::bigScan).size();
    paths.join();
    return lists;
}

void systemData(benchmark::State& benchState) {
    auto& index = QueryBenchLayout::index(1);
    const auto folder = std::filesystem::temp_directory_path() / "velmora-sheet-bench";
    std::filesystem::create_directories(folder);
    QThreadPool pool;
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), folder.string(), &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    VelmoraAppState state(index.store, std::move(environment));
    state.setCurrentScanId(QueryBenchLayout::bigScan);
    state.setCategoryRollup(CategoryRollup::categoryRollup(*index.store, QueryBenchLayout::bigScan));
    const auto bucket = firstBucket(*index.store);
    bareLoad(*index.store, bucket);  // warm the index's pages for both sides
    AlternatedFigures figures;
    Lists lists;
    for (auto _ : benchState) {
        std::vector<double> ours;
        std::vector<double> bare;
        const int pairs = alternatedPairs();
        for (int i = 0; i < pairs; ++i) {
            auto started = Clock::now();
            lists = sheetLoad(state, bucket);
            ours.push_back(millisecondsSince(started));
            started = Clock::now();
            const auto plain = bareLoad(*index.store, bucket);
            bare.push_back(millisecondsSince(started));
            if (plain.buckets != lists.buckets || plain.paths != lists.paths)
                throw std::runtime_error("the sheet and the reads listed different rows");
        }
        figures = AlternatedFigures::of(ours, bare);
    }
    pool.waitForDone();
    std::filesystem::remove_all(folder);
    benchState.counters["sheet_ms"] = figures.ours;
    benchState.counters["bare_ms"] = figures.tool;
    benchState.counters["ratio"] = figures.tool > 0 ? figures.ours / figures.tool : 0;
    printBenchRow("category sheet, System Data and its first bucket (1M records)", figures.ours, figures.tool,
                  "ms", "<=1.10", figures.pairs,
                  fmt::format("{} buckets, {} paths in the first", lists.buckets, lists.paths),
                  figures.ratios);
}

}  // namespace

BENCHMARK(systemData)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velmora::bench::runBenchmarksIn<QCoreApplication>(argc, argv);
}
