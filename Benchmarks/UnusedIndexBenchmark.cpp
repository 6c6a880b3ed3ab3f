// The index reads of unused detection on a one-million-record scan with 3,000
// build folders: warm build-folder search through the rollups (the first call,
// which builds them, is left out), one entry and the newest modification of a
// 10,000-row folder, and the streamed fallback of a folder's children side by
// side with the sqlite3 tool running the same statement on the same index.
#include <benchmark/benchmark.h>

#include <chrono>

#include <unistd.h>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "SQLiteToolComparison.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "Unused/UnusedIndex.hpp"

namespace {

using namespace velmora;

const std::string scanId = "bench";
const std::string home = "/home/u";
const std::string bigFolder = "/home/u/big";
const std::string codeFolder = "/home/u/code";
const std::set<std::string> buildNames = {"node_modules", "target", "build", ".next", "dist"};

// 3,000 projects of 330 rows each (a project folder, src with 17 files, and
// node_modules with 10 packages of 30 files), then one folder of 10,000 rows:
// 1,000,000 records.
IndexStore& benchStore() {
    static IndexStore store(bench::benchFolder("unused-index") / "index.sqlite");
    static const bool filled = [] {
        std::vector<ScanRecord> batch;
        std::int64_t n = 0;
        const auto record = [&](std::string path, bool isDirectory) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = std::move(path);
            r.allocSize = isDirectory ? 0 : 4096 * (1 + n % 7);
            r.isDirectory = isDirectory;
            r.isRegularFile = !isDirectory;
            r.fileResourceIdentifier = {static_cast<std::uint8_t>(n % 251)};
            r.modifiedAt = dateFromUnix(1'600'000'000 + n, 0);
            r.category = "Other";
            ++n;
            batch.push_back(std::move(r));
            if (batch.size() == 50'000) {
                store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
                batch.clear();
            }
        };
        for (int p = 0; p < 3000; ++p) {
            const auto project = fmt::format("{}/p{}", codeFolder, p);
            record(project, true);
            record(project + "/src", true);
            for (int f = 0; f < 17; ++f) record(fmt::format("{}/src/f{}.c", project, f), false);
            record(project + "/node_modules", true);
            for (int k = 0; k < 10; ++k) {
                const auto package = fmt::format("{}/node_modules/pkg{}", project, k);
                record(package, true);
                for (int f = 0; f < 30; ++f) record(fmt::format("{}/m{}.js", package, f), false);
            }
        }
        record(bigFolder, true);
        for (int f = 0; f < 9'999; ++f) record(fmt::format("{}/file{:05}", bigFolder, f), false);
        if (!batch.empty()) store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
        ::sync();  // nothing timed pays for writing the records back
        return true;
    }();
    (void)filled;
    return store;
}

void unusedFoldersWarm(benchmark::State& state) {
    const UnusedIndex index(benchStore());
    // The first call builds the rollups; only the later ones are timed.
    if (index.unusedFolders(scanId, buildNames, home, 0, 3000).size() != 3000) {
        state.SkipWithError("the search did not find the 3,000 build folders");
    }
    for (auto _ : state) benchmark::DoNotOptimize(index.unusedFolders(scanId, buildNames, home, 0, 3000));
}

void unusedEntryOfLargeFolder(benchmark::State& state) {
    const UnusedIndex index(benchStore());
    refreshScanCaches(benchStore(), scanId);
    for (auto _ : state) benchmark::DoNotOptimize(index.unusedEntry(scanId, bigFolder));
}

void newestModificationOfLargeFolder(benchmark::State& state) {
    const UnusedIndex index(benchStore());
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.unusedNewestFileModification(scanId, bigFolder, buildNames));
    }
}

double streamedByUs(const UnusedIndex& index) {
    const auto start = std::chrono::steady_clock::now();
    const auto children = index.unusedChildren(scanId, codeFolder);
    benchmark::DoNotOptimize(children);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double streamedBySqlite3Tool(const std::string& database) {
    const std::string sql = fmt::format(
        "SELECT path, allocSize, isDirectory, modifiedAt, addedAt "
        "FROM scan_records INDEXED BY idx_scan_records_scanId_path "
        "WHERE path >= '{}/' AND path < '{}0' AND scanId = '{}';",
        codeFolder, codeFolder, scanId);
    return SQLiteToolComparison::runSeconds({"-readonly", database, sql});
}

// The folder's own rollup record is made unreadable, so every call falls
// back to streaming the folder's 990,000 rows; each iteration runs ours and
// the tool's one right after the other. The iteration time is ours.
void streamedChildrenSideBySide(benchmark::State& state) {
    auto& store = benchStore();
    refreshScanCaches(store, scanId);
    store.write([](SQLiteDatabase& db) {
        db.run(
            "UPDATE dir_rollups SET payload = x'00' WHERE name = 'code' AND parentId = "
            "(SELECT id FROM dir_rollups WHERE name = 'u' AND parentId = "
            "(SELECT id FROM dir_rollups WHERE name = 'home' AND parentId = 1))");
    });
    const UnusedIndex index(store);
    SQLiteToolComparison::sideBySide(state, [&] { return streamedByUs(index); },
                                     [&] { return streamedBySqlite3Tool(store.databasePath()); });
}

}  // namespace

BENCHMARK(unusedFoldersWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(unusedEntryOfLargeFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(newestModificationOfLargeFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(streamedChildrenSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
