// The regrowth report as the History page and the MCP reclaim history ask for
// it: the newest 500 ledger entries, 10 cleaned folders each (5,000 paths),
// measured against a scan of 1,000,000 records (10,000 folders of 100 files;
// each cleaned folder's size sums its 101 rows). The target is under one
// second per report. No outside tool answers this question, so there is no
// side-by-side peer; the figure printed is the median of the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string scanId = "bench-regrowth";
const std::string root = "/home/bench";
constexpr int folders = 10'000;
constexpr int filesPerFolder = 100;
constexpr int entries = 500;
constexpr int itemsPerEntry = 10;
const Date scanStart = Date{std::chrono::seconds{1'780'000'000}};

// Puts 100 folders under each parent: folder 1234 becomes /home/bench/p012/d1234. Only the d
// folders and their files get rows, not the p folders.
std::string folderPath(int folder) {
    return fmt::format("{}/p{:03}/d{:04}", root, folder / 100, folder);
}

// Built on the first call and kept until the process ends. The fixed seed repeats the same file
// sizes on each run of the program.
IndexStore& benchStore() {
    static IndexStore* store = [] {
        const auto started = Clock::now();
        auto* made = new IndexStore(bench::benchFolder("regrowth") / "index.sqlite");
        std::mt19937_64 random(47);
        std::uniform_int_distribution<long long> blocks(1, 8192);
        // Each write covers 1,000 folders, or 101,000 rows. The inner loop always runs the full
        // 1,000, so the folder count must stay a multiple of that.
        for (int first = 0; first < folders; first += 1000) {
            made->write([&](SQLiteDatabase& db) {
                auto st = db.prepare(
                    "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount,"
                    " mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId)"
                    " VALUES (?, x'0102', ?, ?, 1, 0, '2026-01-01 00:00:00.000', ?, ?, ?)");
                // One prepared statement serves the whole write and is reset after each row so
                // that it can be bound again. The size fills both size columns.
                const auto row = [&](const std::string& path, long long size, bool folder) {
                    st.bindAll(path, size, size, folder, !folder, scanId);
                    st.run();
                    st.reset();
                };
                for (int folder = first; folder < first + 1000; ++folder) {
                    const std::string path = folderPath(folder);
                    // The folder's own row has size 0, so the sum over its 101 rows is that of its
                    // files alone.
                    row(path, 0, true);
                    for (int file = 0; file < filesPerFolder; ++file) {
                        row(fmt::format("{}/f{:03}", path, file), blocks(random) * 4096, false);
                    }
                }
            });
        }
        ScanSummaryStore::writeScanMetadata(*made, scanId, scanStart, {root});
        // 500 runs, newest first in time, each cleaning 10 folders; every
        // folder that a run cleaned is cleaned once.
        for (int entry = 0; entry < entries; ++entry) {
            ReclaimLedgerEntry ledger;
            ledger.planId = fmt::format("{:08X}-0000-4000-8000-000000000000", entry);
            // Entry 0 lies one hour before the scan and entry 499 lies 500 hours before it, so
            // every cleaning precedes the scan it is compared with.
            ledger.recordedAt = scanStart - std::chrono::hours(entry + 1);
            for (int item = 0; item < itemsPerEntry; ++item) {
                // Doubling picks the even folders only: entry 0 takes 0 to 18 and entry 499 ends
                // at 9,998. No folder repeats, and entries * itemsPerEntry * 2 must not exceed the
                // folder count.
                const int folder = (entry * itemsPerEntry + item) * 2;
                // A folder's files add up to at most 100 * 8,192 * 4,096 = 3,355,443,200 bytes, so
                // its size in the scan stays below the amount recorded here.
                ledger.items.push_back(
                    {folderPath(folder), 4'000'000'000, 0, ReclaimLedgerItem::How::cleaned, std::nullopt});
                ledger.plannedBytes += 4'000'000'000;
            }
            ReclaimLedgerStore::recordLedger(*made, ledger);
        }
        // ANALYZE gathers the statistics SQLite's query planner uses, so it runs once all the rows
        // are in.
        made->write([](SQLiteDatabase& db) { db.execute("ANALYZE"); });
        fmt::print(stderr, "built the index of {} records in {:.1f} s\n", folders * (filesPerFolder + 1),
                   std::chrono::duration<double>(Clock::now() - started).count());
        return made;
    }();
    return *store;
}

void regrowthReportOf500Entries(benchmark::State& state) {
    // Fetched before the loop, so building the index is not part of the measured time.
    IndexStore& store = benchStore();
    ScanSummary scan;
    // The summary is put together by hand and has to carry the same identifier, date and root that
    // benchStore wrote for the scan.
    scan.scanId = scanId;
    scan.createdAt = scanStart;
    scan.rootPaths = {root};
    std::vector<double> seconds;
    std::size_t paths = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        const auto report = RegrowthStore::regrowthReport(store, scan, 500);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        paths = report.byPath.size();
        benchmark::DoNotOptimize(report);
    }
    std::sort(seconds.begin(), seconds.end());
    // With the seven runs set below this is index 3, the fourth smallest. An even count would take
    // the upper of the two middle values, and an empty list must not get here.
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["meaningful_paths"] = static_cast<double>(paths);
    fmt::print(stderr, "regrowthReport, 500 entries, 5,000 paths, 1M records: median {:.0f} ms ({})\n",
               median * 1000, median < 1.0 ? "under the 1 s target" : "OVER the 1 s target");
}

}  // namespace

BENCHMARK(regrowthReportOf500Entries)->Unit(benchmark::kMillisecond)->Iterations(7);

BENCHMARK_MAIN();
