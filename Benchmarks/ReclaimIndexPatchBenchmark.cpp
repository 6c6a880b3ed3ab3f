// The reclaim patch of the index on a scan with a folder of one million rows:
// the time to remove the folder in place (rows, hard-link rows, scan and
// category totals, application totals and the folder tree patched by deltas),
// the scan's caches built beforehand as a finished scan has them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace {

using namespace velmora;

constexpr int rowsBelow = 1'000'000;
const std::string scanId = "bench";
const std::string bigFolder = "/home/ana/big";

const std::filesystem::path& benchFolder() {
    return bench::benchFolder("reclaim");
}

// /home/ana/big/a<100>/b<100>/f<99> plus their folder rows (1 000 000 rows
// below the folder), and 10 000 rows beside it.
void fill(IndexStore& store) {
    const char* categories[] = {"Apps", "Media", "Documents", "DevCache", "Other"};
    std::vector<ScanRecord> batch;
    std::int64_t n = 0;
    // The running number n fixes a row's values, so each fill writes the same data. Row 6, the
    // file a0/b0/f1, gets size 6 * 7919 = 47,514, category Media and bundle com.example.app6;
    // folders have 4096 whatever n is.
    const auto record = [&](std::string path, bool isDirectory) {
        ScanRecord r;
        r.scanId = scanId;
        r.path = std::move(path);
        r.allocSize = isDirectory ? 4096 : (n * 7919) % 100000;
        r.isDirectory = isDirectory;
        r.isRegularFile = !isDirectory;
        r.fileResourceIdentifier = {1};
        r.category = std::string(categories[n % 5]);
        if (n % 3 == 0) r.bundleId = fmt::format("com.example.app{}", n % 10);
        ++n;
        batch.push_back(std::move(r));
        // Rows go to the store 50,000 per write call, which bounds the memory held; the remainder
        // is written after the loops.
        if (batch.size() == 50'000) {
            store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
            batch.clear();
        }
    };
    record("/home", true);
    record("/home/ana", true);
    record(bigFolder, true);
    int below = 0;
    for (int a = 0; a < 100; ++a) {
        record(fmt::format("{}/a{}", bigFolder, a), true);
        ++below;
        for (int b = 0; b < 100 && below < rowsBelow; ++b) {
            const auto dir = fmt::format("{}/a{}/b{}", bigFolder, a, b);
            record(dir, true);
            ++below;
            // The limit is one short of rowsBelow to leave room for the last folder row. Before
            // a99 the count is 990,099; b98 stops after 98 files at 999,999, and b99 then adds
            // only its own row, ending at exactly 1,000,000.
            for (int f = 0; f < 99 && below < rowsBelow - 1; ++f, ++below)
                record(fmt::format("{}/f{}", dir, f), false);
        }
    }
    for (int i = 0; i < 10'000; ++i) record(fmt::format("/home/ana/docs/d{}", i), false);
    if (!batch.empty()) store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
    // The application totals are summed from the rows just inserted, so this has to follow the
    // last batch. Folder rows count too, with their 4096 bytes each.
    store.write([&](SQLiteDatabase& db) {
        db.run(
            "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON)"
            " SELECT scanId, bundleId, bundleId, SUM(allocSize), '{}' FROM scan_records"
            " WHERE scanId = ? AND bundleId IS NOT NULL GROUP BY bundleId",
            scanId);
    });
    // The returned figures are dropped. Both calls read the finished rows, so they come last in
    // the fill, where the benchmark's clock is paused.
    ScanSummaryStore::scanStats(store, {scanId});
    refreshScanCaches(store, scanId);
}

void removeFolderOfOneMillionRows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto path = benchFolder() / "index.sqlite";
        // The patch uses up the folder it removes, so every iteration starts from a new, refilled
        // database.
        std::filesystem::remove_all(benchFolder());
        std::filesystem::create_directories(benchFolder());
        auto store = std::make_unique<IndexStore>(path);
        fill(*store);
        // Read before the patch, because afterwards the rows it measures are gone.
        const auto below = ScanRecordStore::indexedSize(*store, scanId, bigFolder);
        state.ResumeTiming();

        // A clock of its own gives the printed line the time of this single run; the library
        // reports only the average over the iterations.
        const auto start = std::chrono::steady_clock::now();
        const auto receipt =
            ReclaimIndexPatch::applyReclaim(*store, scanId, {ReclaimIndexEdit::removed(bigFolder)});
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

        state.PauseTiming();
        fmt::print("removed {} bytes (indexed below: {}), caches patched: {}, {:.3f} s\n",
                   receipt.removedBytes, below.value_or(0), receipt.cachesPatched, seconds.count());
        // The store is closed while the clock is paused, and before its directory is deleted by
        // the next iteration or after the loop.
        store.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(benchFolder());
}
// The count is fixed because each iteration first inserts 1,010,003 rows untimed, which the
// library would not take into account when choosing a count itself.
BENCHMARK(removeFolderOfOneMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
