// Builds the shared MCP benchmark index into a temporary name and renames it
// when it is complete, so that a build cut short is never taken for one.
#include "MCPBenchIndex.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Apps/AppRollupStore.hpp"
#include "BenchFolder.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "GeneratedScan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Unused/UnusedReport.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora::MCPBenchIndex {

namespace {

using Clock = std::chrono::steady_clock;
// Decimal gigabyte. The 64-bit type matters: 1000 * GB is 10^12, far past a 32-bit int.
constexpr long long GB = 1'000'000'000;

// Files under six top folders with extensions, sizes, categories, one bundle
// id in twenty, and dates over the three years before now; an added date on
// eight files in ten.
void fillRecords(IndexStore& store) {
    GeneratedScan::HomeFiles files;
    files.firstMillis = (nowSeconds - 3 * 365 * 86400) * 1000;
    // The newest file is dated one hour before now, the same second the scan metadata below
    // carries, so no file is dated after the scan.
    files.lastMillis = (nowSeconds - 3600) * 1000;
    files.bundleIds = true;
    files.addedOutOfTen = 8;
    files.extensions = {".mov", ".jpg", ".zip", ".dmg", ".o", ".sqlite", ".txt"};
    GeneratedScan::writeHomeFiles(store, scanId, home, recordCount(), files);
    ScanSummaryStore::writeScanMetadata(store, scanId, Date{std::chrono::seconds{nowSeconds - 3600}}, {home});
    ScanSummaryStore::markScanComplete(store, scanId, Date{std::chrono::seconds{nowSeconds - 3500}});
}

// 45 apps and 80 developer caches of the three safety tiers.
void fillIntelligence(IndexStore& store) {
    std::vector<AppRollup> apps;
    for (int i = 0; i < 45; ++i) {
        // MCPIndexToolsBenchmark asks for com.bench.app3 by name, so this id pattern and a count
        // above 3 must stay.
        apps.push_back(AppRollup{std::nullopt, scanId, fmt::format("com.bench.app{}", i),
                                 fmt::format("App {}", i), 1'000'000 + i,
                                 R"({"bundle": 900000, "Caches": 100000})"});
    }
    AppRollupStore::replaceAppRollups(store, scanId, apps);
    const char* tiers[] = {"auto", "confirm", "destructive"};
    for (int i = 0; i < 80; ++i) {
        DevCacheRecord row;
        row.scanId = scanId;
        row.detectorName = fmt::format("Tool{}", i % 9);
        // Ending in i keeps paths distinct although nine tool names are shared: i = 1 and i = 10
        // both fall to tool-1, as .../tool-1/1 and .../tool-1/10.
        row.path = fmt::format("{}/.cache/tool-{}/{}", home, i % 9, i);
        row.sizeBytes = 1'000'000 * (i + 1);
        // Cycling over 80 rows gives 27 auto, 27 confirm and 26 destructive.
        row.safety = tiers[i % 3];
        row.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
        DevCacheStore::write(store, row);
    }
}

// 8,640 samples of one volume (30 days at one every five minutes), a growth
// event a day for the last 30 days (each closing the one before) and 25
// reclaim runs.
void fillWatch(IndexStore& store) {
    std::vector<VolumeSample> stored;
    for (int i = 0; i < 8640; ++i) {
        VolumeSample s;
        s.volumeUUID = "BENCH-VOLUME";
        // Oldest first: i = 0 lies 8639 * 300 = 2,591,700 s before now, and i = 8639 falls exactly
        // on now.
        s.takenAt = Date{std::chrono::seconds{nowSeconds - (8639 - i) * 300LL}};
        s.totalBytes = 1000 * GB;
        // Free space shrinks by 10 MB a sample, from 600 GB to 513.61 GB at the last one. The LL
        // suffix is needed, since i * 10'000'000 would overflow a 32-bit int from i = 215.
        s.availableImportant = 600 * GB - i * 10'000'000LL;
        s.availableRaw = s.availableImportant;
        // The returned sample is kept, not s, because the growth events below dereference its id.
        stored.push_back(DiskWatchStore::insertVolumeSample(store, s));
    }
    for (int day = 0; day < 30; ++day) {
        // A day is 86400 / 300 = 288 samples, so day 0 spans indexes 0 to 287 and day 29 spans
        // 8352 to 8639. The day count times 288 must not exceed the samples stored above.
        const auto& baseline = stored[static_cast<std::size_t>(day) * 288];
        const auto& latest = stored[static_cast<std::size_t>(day) * 288 + 287];
        const Date opened = latest.takenAt;
        DiskWatchStore::applyWatchActions(
            store,
            {WatchAction::open(
                WatchEventDraft{WatchEventKind::growth, opened, *baseline.id, *latest.id, 31 * GB, 30 * GB})},
            "BENCH-VOLUME", opened);
    }
    SQLiteUndoLogStore undo(store);
    for (int n = 0; n < 25; ++n) {
        UndoLogEntry entry;
        // Zero-padding n to twelve digits keeps the UUID shape and makes each plan id unique: n =
        // 7 ends in 000000000007.
        entry.planId = fmt::format("00000000-0000-4000-8000-{:012}", n);
        entry.scanId = scanId;
        // Runs are an hour apart, oldest first: n = 0 is 25 hours before now and n = 24 one hour
        // before.
        entry.createdAt =
            std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds - (25 - n) * 3600LL));
        for (int i = 0; i < 40; ++i) {
            ReclaimPlanItem item;
            item.path = ReclaimPlanItem::fileURL(fmt::format("{}/Library/Caches/tool{}/{}", home, n, i));
            item.sizeBytes = 100'000'000;
            item.source = ReclaimSource::devCache("Tool");
            entry.succeededItems.push_back(item);
        }
        undo.record(entry);
    }
}

// A stored run of documents and downloads, each with four signals.
void fillUnused(IndexStore& store) {
    UnusedReport report;
    report.summary.scanId = scanId;
    report.summary.computedAt =
        std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds - 68'600));
    const int count = unusedItemCount();
    for (int i = 0; i < count; ++i) {
        UnusedItem item;
        // A hundred files share a folder: i = 2999 becomes d0029/old-02999.pdf.
        item.path = fmt::format("{}/Documents/d{:04}/old-{:05}.pdf", home, i / 100, i);
        item.title = fmt::format("old-{:05}.pdf", i);
        // Adding i gives every item its own size, so ordering by size has no ties. The 60'000'100
        // minimum in MCPInvestigateUnusedBenchmark falls at i = 100 and depends on this base.
        item.allocSize = 60'000'000 + i;
        item.kind = i % 2 == 0 ? UnusedKind::staleDocument : UnusedKind::neverOpenedDownload;
        // Kind goes by i % 2 and confidence by i % 3, so each six items in a row hold all four
        // pairings.
        item.confidence = i % 3 == 0 ? UnusedConfidence::high : UnusedConfidence::medium;
        item.suggestedAction = UnusedAction::trash(item.path);
        for (int s = 0; s < 4; ++s) {
            item.signals.push_back(
                {s % 2 == 0 ? UnusedSignalKind::spotlightLastUsed : UnusedSignalKind::contentModified,
                 UnusedVerdict::unused,
                 std::chrono::system_clock::time_point(std::chrono::seconds(1700000000 + s * 86400)),
                 "Not opened for over a year", "index", true, std::nullopt});
        }
        report.items.push_back(std::move(item));
    }
    report.summary.itemCount = count;
    UnusedStore::writeUnusedReport(store, report);
}

// Fills a new index at path and prints the time taken, sync included. The inner block ends the
// store's life before the sync and before prepare renames the file.
void build(const std::filesystem::path& path) {
    const auto started = Clock::now();
    {
        IndexStore store(path);
        fillRecords(store);
        fillIntelligence(store);
        fillWatch(store);
        fillUnused(store);
        // ANALYZE comes after all the fills, so the statistics SQLite's query planner uses
        // describe the complete tables.
        store.write([](SQLiteDatabase& db) { db.execute("ANALYZE"); });
    }
    ::sync();  // no timed call pays for writing the index back
    fmt::print("built the MCP benchmark index of {} records, 8640 samples and {} unused items in {:.1f} s\n",
               recordCount(), unusedItemCount(),
               std::chrono::duration<double>(Clock::now() - started).count());
}

// Unset, zero, negative or non-numeric text gives the fallback, as atoi returns 0 where it finds
// no leading number; "12abc" counts as 12.
int positiveFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

}  // namespace

long long recordCount() {
    return GeneratedScan::recordCountFromEnvironment();
}

int unusedItemCount() {
    return positiveFromEnvironment("VELMORA_MCP_BENCH_UNUSED", 3'000);
}

std::filesystem::path prepare(std::string_view name) {
    const char* shared = std::getenv("VELMORA_MCP_BENCH_INDEX_DIR");
    // An empty value counts as unset; this branch builds afresh on each call.
    if (shared == nullptr || *shared == '\0') {
        const auto path = bench::benchFolder(name) / "index.sqlite";
        build(path);
        return path;
    }
    const std::filesystem::path folder(shared);
    // Both counts are in the name, as in mcp-1000000-3000.sqlite, so other sizes get their own
    // file. Nothing else is: after a change to the fill functions, an index already there is still
    // reused until it is removed.
    const auto path = folder / fmt::format("mcp-{}-{}.sqlite", recordCount(), unusedItemCount());
    if (std::filesystem::exists(path)) {
        fmt::print("using the MCP benchmark index {}\n", path.string());
        return path;
    }
    std::filesystem::create_directories(folder);
    auto building = path;
    // += appends to the file name itself, keeping the temporary file in the same folder, so the
    // rename stays within one file system.
    building += ".building";
    // Clears what an interrupted build left, with SQLite's write-ahead log and shared-memory
    // files, so the new build starts from nothing. The error code overload keeps a failed removal
    // from throwing.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(building.string() + suffix, ignored);
    }
    build(building);
    // Only the main file moves, so this must follow build, when the store is gone. If build
    // throws, the final name never appears and the next run builds again.
    std::filesystem::rename(building, path);
    return path;
}

}  // namespace velmora::MCPBenchIndex
