// Folder rollups on a one-million-record scan: the time to build a scan's
// rollup tree, and the storage map's folder tree (depth 2, 40 children)
// answered from the rollups against the pass over the records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace {

using namespace velmora;

constexpr int recordCount = 1'000'000;
const std::string scanId = "bench";

// /home/t<10>/s<100>/d<10>/f<100>: folders listed before their files, as a walk writes them.
IndexStore& benchStore() {
    // The folder outlives the store, so the index goes with it.
    static IndexStore store(bench::benchFolder("rollup") / "index.sqlite");
    // The initialiser of this static runs once per process, so the benchmarks share one filled
    // index and whichever runs first pays for filling it, ahead of its timed loop.
    static const bool filled = [] {
        // A fixed seed gives the same sizes and categories on each run, which keeps results
        // comparable.
        std::mt19937_64 random(11);
        std::uniform_int_distribution<std::int64_t> size(0, 1 << 20);
        const char* categories[] = {"Apps", "Media", "Documents", "DevCache", "Other"};
        std::vector<ScanRecord> batch;
        const auto record = [&](std::string path, bool isDirectory, std::int64_t bytes) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = std::move(path);
            r.allocSize = bytes;
            r.isDirectory = isDirectory;
            r.fileResourceIdentifier = {1};
            r.category = std::string(categories[random() % 5]);
            batch.push_back(std::move(r));
            // One write per 50,000 records bounds the memory held and spares a write call for each
            // record.
            if (batch.size() == 50'000) {
                store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
                batch.clear();
            }
        };
        int files = 0;
        // Only files count towards the limit: 10 × 100 × 10 folders of 100 files make exactly
        // 1,000,000, and the 10,000 folder records come on top, 1,010,000 in all.
        for (int t = 0; t < 10 && files < recordCount; ++t) {
            for (int s = 0; s < 100 && files < recordCount; ++s) {
                for (int d = 0; d < 10 && files < recordCount; ++d) {
                    const auto dir = fmt::format("/home/t{}/s{}/d{}", t, s, d);
                    record(dir, true, 4096);
                    for (int f = 0; f < 100; ++f, ++files)
                        record(fmt::format("{}/f{}", dir, f), false, size(random));
                }
            }
        }
        // Twenty full batches take 1,000,000 of the records; the last 10,000 are written here.
        if (!batch.empty()) store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
        return true;
    }();
    (void)filled;
    return store;
}

void rollupBuild(benchmark::State& state) {
    auto& store = benchStore();
    for (auto _ : state) {
        state.PauseTiming();
        // With no build left marked current, each iteration starts from the same state; the update
        // itself stays outside the measured time.
        store.write([](SQLiteDatabase& db) { db.run("UPDATE dir_rollup_builds SET isCurrent = 0"); });
        state.ResumeTiming();
        benchmark::DoNotOptimize(refreshScanCaches(store, scanId));
    }
    // The rate is per file record; the folder records are left out of it.
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void treeFromRollups(benchmark::State& state) {
    auto& store = benchStore();
    // Refreshing here keeps the build out of the timing and lets this benchmark run alone under a
    // filter, without rollupBuild before it.
    refreshScanCaches(store, scanId);
    for (auto _ : state) {
        auto tree = rollupTree(store, scanId, "/home", 2, 40);
        if (!tree) state.SkipWithError("the rollups did not answer");
        benchmark::DoNotOptimize(tree);
    }
}

void treeFromRecords(benchmark::State& state) {
    auto& store = benchStore();
    for (auto _ : state) {
        // The lambda needs no capture, because scanId is a namespace-scope constant.
        auto tree = store.read(
            [](SQLiteDatabase& db) { return directoryTreeFromRecords(db, scanId, "/home", 2, 40); });
        benchmark::DoNotOptimize(tree);
    }
}

}  // namespace

BENCHMARK(rollupBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
// No fixed iteration count here, so the library picks one that gives a stable time; the other two
// are held to three passes.
BENCHMARK(treeFromRollups)->Unit(benchmark::kMillisecond);
BENCHMARK(treeFromRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
