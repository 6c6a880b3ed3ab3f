// Investigating a folder of 1,000,000 file rows (VELMORA_BENCH_RECORDS
// overrides the count; warm: its rollups built),
// side by side with the sqlite3 tool reading the same columns over the same
// range through the same index, and the folder profiler's step per row with
// the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Investigation/FolderProfiler.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "SQLiteToolComparison.hpp"
#include "StorageMap/DirectoryRollup.hpp"

// Every heap allocation of the program is counted, so the profiler's step
// can show that it makes none. The replacement pair is malloc and free, which
// the compiler cannot see match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::int64_t> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace velmora;

const std::string scanId = "bench";
const std::string folder = "/home/u/data";
const Date now = dateFromUnix(1'740'787'200, 0);
const char* const extensions[] = {"jpg", "mp4", "txt", "js", "zip", "sqlite", "MOV", "o", "iso", "md"};

// VELMORA_BENCH_RECORDS file rows, 1,000,000 without it.
std::int64_t recordCount() {
    const char* text = std::getenv("VELMORA_BENCH_RECORDS");
    const long long n = text != nullptr ? std::atoll(text) : 0;
    return n >= 1000 ? n / 1000 * 1000 : 1'000'000;
}

// Folders of 1,000 files below the folder (1,000 of them: 1,000,000 file
// rows), with dates spread over two years and every third folder a
// node_modules. Written back to the disk before anything is timed.
IndexStore& benchStore() {
    static IndexStore store(bench::benchFolder("folder-investigation") / "index.sqlite");
    static const bool filled = [] {
        std::vector<ScanRecord> batch;
        std::int64_t n = 0;
        const auto flush = [&] {
            store.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, batch); });
            batch.clear();
        };
        const std::int64_t folders = recordCount() / 1000;
        for (std::int64_t d = 0; d < folders; ++d) {
            const auto dir = fmt::format("{}/{}{}", folder, d % 3 == 0 ? "node_modules/p" : "d", d);
            for (int f = 0; f < 1000; ++f) {
                ScanRecord r;
                r.scanId = scanId;
                r.path = fmt::format("{}/file{:04}.{}", dir, f, extensions[(d + f) % 10]);
                r.allocSize = 4096 * (1 + n % 9);
                r.isRegularFile = true;
                r.fileResourceIdentifier = {static_cast<std::uint8_t>(n % 251),
                                            static_cast<std::uint8_t>(n / 251)};
                r.modifiedAt = dateFromUnix(1'740'787'200 - (n * 63) % 63'072'000, 0);
                if (n % 4 != 0) r.addedAt = dateFromUnix(1'740'787'200 - (n * 31) % 63'072'000, 0);
                r.category = "Other";
                ++n;
                batch.push_back(std::move(r));
                if (batch.size() == 50'000) flush();
            }
        }
        if (!batch.empty()) flush();
        refreshScanCaches(store, scanId);
        ::sync();
        return true;
    }();
    (void)filled;
    return store;
}

// CPU seconds of this process.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The investigation's answer in one line, so that runs of two builds on the
// same generated index can be compared.
std::string answerLine(const FolderInvestigation& investigation) {
    std::string line = fmt::format("files {} bytes {} complete {} projects {}; types",
                                   investigation.coverage.fileCount, investigation.coverage.bytes,
                                   investigation.coverage.complete, investigation.buildProjectCount);
    for (const auto& slice : investigation.typeMix)
        line +=
            fmt::format(" {}={}/{}", FileTypeFamilies::rawValue(slice.family), slice.bytes, slice.fileCount);
    for (const auto* profile : {&investigation.added, &investigation.modified}) {
        line += "; ages";
        for (const auto& slice : profile->slices())
            line +=
                fmt::format(" {}={}/{}", AgeBuckets::rawValue(slice.bucket), slice.bytes, slice.fileCount);
    }
    return line + "; " + investigation.headline;
}

double investigatedByUs(IndexStore& store) {
    const auto start = std::chrono::steady_clock::now();
    const auto investigation =
        FolderInvestigator::investigateFolder(store, scanId, folder, 8, "/home/u", now, 60.0);
    benchmark::DoNotOptimize(investigation);
    if (investigation.coverage.fileCount != recordCount()) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tool's own time of the statement (its ".timer" figures: wall, and user
// and system), as ours is timed inside the process with the index open: the
// tool's start, its opening of the index and its first reading of the
// schema are left out on both sides.
std::optional<SQLiteToolComparison::Figures> readBySqlite3Tool(const std::string& database,
                                                               const std::string& indexName) {
    const SQLiteToolComparison::Statement statement{
        "SELECT sum(allocSize), sum(length(path)), max(addedAt), max(modifiedAt) FROM scan_records INDEXED "
        "BY " +
            indexName + " WHERE scanId = ? AND isDirectory = 0 AND path >= ? AND path < ?",
        {scanId, folder + "/", folder + "0"}};
    // Its connection set up as ours: our page cache, the statement run once untimed first.
    return SQLiteToolComparison::toolFigures(database, {statement}, 1,
                                             bench::benchFolder("folder-investigation") / "tool-script.sql",
                                             {IndexStore::writerSettings, true});
}

// Every pair of every repetition, ours and the tool's seconds, and the
// processor seconds of both sides: the row printed at the end.
struct AllPairs {
    std::vector<double> ours;
    std::vector<double> tool;
    double oursCPU = 0;
    double toolCPU = 0;
};

AllPairs& allPairs() {
    static AllPairs pairs;
    return pairs;
}

// Each iteration runs ours and the tool's one right after the other; the
// iteration time is ours. The ratio is ours over the tool's.
void investigateSideBySide(benchmark::State& state) {
    auto& store = benchStore();
    const auto indexName =
        store.read([](SQLiteDatabase& db) { return SubtreeScope::of(db, scanId, folder).indexName; });
    investigatedByUs(store);  // warm
    static const bool printed = [&] {
        fmt::print("answer: {}\n", answerLine(FolderInvestigator::investigateFolder(store, scanId, folder, 8,
                                                                                    "/home/u", now, 60.0)));
        return true;
    }();
    (void)printed;
    double oursCPU = 0, toolCPU = 0;
    SQLiteToolComparison::sideBySide(
        state,
        [&] {
            const double before = cpuSeconds();
            const double us = investigatedByUs(store);
            oursCPU += cpuSeconds() - before;
            allPairs().ours.push_back(us);
            return us;
        },
        [&] {
            const auto figures = readBySqlite3Tool(store.databasePath(), indexName);
            if (!figures) return -1.0;
            toolCPU += figures->cpuP50 / 1000;
            allPairs().tool.push_back(figures->p50 / 1000);
            return figures->p50 / 1000;
        });
    // Under a loaded machine the CPU seconds compare more steadily than wall time.
    state.counters["cpu_ratio"] = toolCPU > 0 ? oursCPU / toolCPU : 0;
    allPairs().oursCPU += oursCPU;
    allPairs().toolCPU += toolCPU;
}

// One add per row over 1,000 rows of one folder and a build folder.
void profilerAdd(benchmark::State& state) {
    std::vector<std::string> paths;
    std::vector<std::string> dates;
    for (int i = 0; i < 1000; ++i) {
        paths.push_back(fmt::format("/home/u/{}/file{:04}.{}", i < 500 ? "pics" : "web/node_modules/p", i,
                                    extensions[i % 10]));
        dates.push_back(StoredDateCodec::text(now - std::chrono::hours(24 * (i % 700))));
    }
    FolderProfiler profiler(now);
    const auto before = allocations.load();
    std::int64_t rows = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            profiler.add(paths[i], 4096, std::string_view(dates[i]), std::string_view(dates[i]));
        }
        rows += static_cast<std::int64_t>(paths.size());
    }
    benchmark::DoNotOptimize(profiler.bytes());
    state.SetItemsProcessed(rows);
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_row"] = static_cast<double>(allocations.load() - before) /
                                            static_cast<double>(std::max<std::int64_t>(rows, 1));
}

}  // namespace

BENCHMARK(investigateSideBySide)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);
BENCHMARK(profilerAdd);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& pairs = allPairs();
    if (pairs.ours.empty()) return 0;
    const bool failed = std::any_of(pairs.ours.begin(), pairs.ours.end(), [](double s) { return s < 0; }) ||
                        std::any_of(pairs.tool.begin(), pairs.tool.end(), [](double s) { return s < 0; });
    if (failed) {
        fmt::print(stderr, "a run of ours or of the sqlite3 tool failed\n");
        return 1;
    }
    printPairRow(
        fmt::format("folder investigation, {} records / sqlite3 over the same rows", recordCount()),
        pairs.ours, pairs.tool, "s", "<=1.25",
        fmt::format("processor-time ratio {:.2f}; both sides the statements' own time, the tool's start "
                    "and opening of the index left out; the tool runs the file-row read alone, ours "
                    "also the tree, its own row, caches, growth and signature",
                    pairs.toolCPU > 0 ? pairs.oursCPU / pairs.toolCPU : 0));
    return 0;
}
