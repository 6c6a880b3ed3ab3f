// The application sheet's largest files on a generated index of 1,000,000
// records of one bundle id: the sheet's way (its model over an application
// state, the 200 largest streamed through an IndexStream on the state's pool
// with progress reports hopping to the main thread, until the final list is
// in) beside a plain StreamingTopPaths::topPaths call without progress on the
// same index, alternated pair by pair.
// Run in a Release build: AppSheetPathsBenchmark (VELMORA_BENCH_PAIRS pairs,
// 5 by default).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchRow.hpp"
#include "BenchmarkMain.hpp"
#include "Features/Apps/AppDrillDownModel.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string scanId = "bench-app-sheet";
const std::string bundleId = "org.bench.Big";
constexpr int recordCount = 1'000'000;

double millisecondsSince(Clock::time_point started) {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// 1,000 folders of 1,000 files, every one of the bundle, sizes scattered.
void writeIndex(IndexStore& store) {
    std::vector<ScanRecord> records;
    records.reserve(100'000);
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < recordCount; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        ScanRecord r;
        r.scanId = scanId;
        r.path = fmt::format("/opt/big/part-{}/file-{}.bin", i / 1000, i % 1000);
        r.allocSize = static_cast<std::int64_t>(seed % 500'000'000ULL) + 4096;
        r.size = r.allocSize;
        r.isRegularFile = true;
        r.fileResourceIdentifier = {static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
                                    static_cast<std::uint8_t>(i)};
        r.category = "Apps";
        r.bundleId = bundleId;
        records.push_back(std::move(r));
        if (records.size() == 100'000) {
            ScanRecordStore::write(store, records);
            records.clear();
        }
    }
    if (!records.empty()) ScanRecordStore::write(store, records);
}

// One showing of the sheet, to its final list.
std::size_t sheetLoad(VelmoraAppState& state) {
    AppDrillDownModel model;
    model.setAppState(&state);
    model.setBundleId(QString::fromStdString(bundleId));
    QEventLoop loop;
    QObject::connect(&model, &AppDrillDownModel::changed, [&] {
        if (!model.fetching()) loop.quit();
    });
    model.start();
    if (model.fetching()) loop.exec();
    return static_cast<std::size_t>(model.rows().size());
}

std::size_t plainLoad(IndexStore& store) {
    return StreamingTopPaths::topPaths(store, scanId, TopPathsFilter::bundle(bundleId),
                                       AppDrillDownModel::pathLimit)
        .size();
}

void appSheetPaths(benchmark::State& benchState) {
    const auto folder = std::filesystem::temp_directory_path() / "velmora-app-sheet-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto store = std::make_shared<IndexStore>(folder / "index.sqlite");
    const auto built = Clock::now();
    writeIndex(*store);
    fmt::print("index of {} records written in {:.0f} ms\n", recordCount, millisecondsSince(built));
    QThreadPool pool;
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), folder.string(), &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    VelmoraAppState state(store, std::move(environment));
    state.setCurrentScanId(scanId);
    plainLoad(*store);  // warm the index's pages for both sides
    AlternatedFigures figures;
    std::size_t rows = 0;
    for (auto _ : benchState) {
        std::vector<double> ours;
        std::vector<double> plain;
        const int pairs = alternatedPairs();
        for (int i = 0; i < pairs; ++i) {
            auto started = Clock::now();
            rows = sheetLoad(state);
            ours.push_back(millisecondsSince(started));
            started = Clock::now();
            const auto plainRows = plainLoad(*store);
            plain.push_back(millisecondsSince(started));
            if (plainRows != rows)
                throw std::runtime_error("the sheet and the plain read listed different rows");
        }
        figures = AlternatedFigures::of(ours, plain);
    }
    pool.waitForDone();
    store.reset();
    std::filesystem::remove_all(folder);
    benchState.counters["streamed_ms"] = figures.ours;
    benchState.counters["plain_ms"] = figures.tool;
    benchState.counters["ratio"] = figures.tool > 0 ? figures.ours / figures.tool : 0;
    printBenchRow("app sheet, 200 largest files of one bundle id (1M records)", figures.ours, figures.tool,
                  "ms", "<=1.10", figures.pairs, fmt::format("{} rows", rows), figures.ratios);
}

}  // namespace

BENCHMARK(appSheetPaths)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velmora::bench::runBenchmarksIn<QCoreApplication>(argc, argv);
}
