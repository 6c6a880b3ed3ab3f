// Storing one unused report of 10,000 items (three signals each, a Trash
// action, every fifth a worktree detail) into an index that already holds the
// scan's records and an earlier report: the whole replace, prune included.
// Beside it, the floor: the same rows with their JSON already encoded, written
// by plain inserts in one transaction. Target: under 150 ms for the report.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BenchFolder.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Unused/UnusedStore.hpp"

namespace {

using namespace velmora;

// Times three things on one shared index: replacing a stored unused report, inserting the same
// rows with plain SQL, and reading the items back. makeReport builds the same report on each call,
// and store() opens and fills the index once per process, so rows left by one benchmark are still
// there for the next. Both write benchmarks clear or replace the rows of the one scan id, which
// keeps the table at a single report however many iterations run.
constexpr int itemCount = 10'000;
const std::string scanId = "bench";

// Every value derives from the loop counter or a constant, so the benchmarks that call this work
// on equal rows. The summary's notes and census are fixed samples, not counted from the items.
UnusedReport makeReport() {
    UnusedReport report;
    report.summary.scanId = scanId;
    report.summary.computedAt = UnusedDate(std::chrono::seconds(1'760'000'000));
    report.summary.durationSeconds = 2.5;
    report.summary.notes = {{"Spotlight", UnusedSourceNote::Status::unavailable, "Desktop search is off."}};
    report.summary.worktreeCensus = WorktreeCensus{40, 12, 9, 3};
    const auto when = UnusedDate(std::chrono::seconds(1'700'000'000));
    for (int i = 0; i < itemCount; ++i) {
        UnusedItem item;
        // The counter in the file name keeps paths unique while the folders repeat after 97: item
        // 100 is folder-3/installer-100.dmg.
        item.path = fmt::format("/home/ana/Downloads/folder-{}/installer-{}.dmg", i % 97, i);
        item.title = fmt::format("installer-{}.dmg", i);
        // The remainder scatters the sizes instead of letting them rise with the index: item 1
        // gets 20,007,919 bytes, and item 127 wraps round to 20,005,713. The largest product,
        // 9,999 * 7,919, still fits an int.
        item.allocSize = 20'000'000 + (i * 7919) % 1'000'000;
        item.kind = i % 5 == 0 ? UnusedKind::staleWorktree : UnusedKind::neverOpenedDownload;
        // Between them the three signals cover the optional fields both ways: the first has
        // neither date nor list, the second has a date, the third a list of strings. The JSON
        // encoding therefore meets set and empty values in each item.
        item.signals = {
            {UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt, "Never opened",
             "Spotlight", true, std::nullopt},
            {UnusedSignalKind::dateAdded, UnusedVerdict::unused, when, "Added 2 yr ago", "file system", false,
             std::nullopt},
            {UnusedSignalKind::whereFrom, UnusedVerdict::context, std::nullopt, "From example.org",
             "Spotlight", false, std::vector<std::string>{"https://example.org/download"}},
        };
        item.confidence = UnusedConfidence::high;
        item.suggestedAction = UnusedAction::trash(item.path);
        item.safety = ReclaimSafety::confirm;
        // Same test as the one that picks the kind, so the 2,000 staleWorktree items are exactly
        // those with a detail.
        if (i % 5 == 0) {
            WorktreeDetail detail;
            detail.repoPath = "/home/ana/src/app";
            detail.worktreePath = item.path;
            detail.branch = fmt::format("agent/task-{}", i);
            detail.agent = WorktreeAgent::claudeCode;
            detail.totalBytes = item.allocSize;
            detail.lastActivity = when;
            item.worktree = detail;
        }
        report.items.push_back(std::move(item));
    }
    report.summary.itemCount = itemCount;
    return report;
}

// The statics initialise in order on the first call: folder, then index, then the fill, which
// needs the open index. Later calls skip all three and return the same store. The 1,000 scan
// records carry the report's scan id.
IndexStore& store() {
    static const auto& folder = bench::benchFolder("unused-report");
    static IndexStore index(folder / "index.sqlite");
    static const bool filled = [] {
        std::vector<ScanRecord> records;
        for (int i = 0; i < 1000; ++i) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = fmt::format("/home/ana/f{}", i);
            r.allocSize = 4096;
            r.isRegularFile = true;
            r.fileResourceIdentifier = {1};
            r.category = "Other";
            records.push_back(std::move(r));
        }
        ScanRecordStore::write(index, records);
        return true;
    }();
    (void)filled;
    return index;
}

void BM_WriteUnusedReport(benchmark::State& state) {
    auto& index = store();
    const auto report = makeReport();
    // Written outside the loop so that the first timed iteration replaces a full report too, like
    // the later ones.
    UnusedStore::writeUnusedReport(index, report);  // the earlier report each write replaces
    for (auto _ : state) UnusedStore::writeUnusedReport(index, report);
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_WriteUnusedReport)->Unit(benchmark::kMillisecond);

// The floor: pre-encoded rows, plain inserts, one transaction.
void BM_PlainInsertsOfEncodedRows(benchmark::State& state) {
    auto& index = store();
    const auto report = makeReport();
    // One table row as it will be bound, with its JSON columns already turned into text.
    struct Row {
        std::string path, title, action, signals;
        std::optional<std::string> worktree;
        long long size;
    };
    // Encoding happens here, before the timed loop, so the floor holds only the cost of SQLite and
    // binding.
    std::vector<Row> rows;
    for (const auto& item : report.items) {
        rows.push_back(
            {item.path, item.title, item.suggestedAction.toJSON().dump(),
             UnusedSignal::listJSON(item.signals).dump(),
             item.worktree ? std::optional<std::string>(item.worktree->toJSON().dump()) : std::nullopt,
             static_cast<long long>(item.allocSize)});
    }
    for (auto _ : state) {
        index.write([&](SQLiteDatabase& db) {
            // Without this delete each iteration would add another 10,000 rows and the later ones
            // would work on a growing table.
            db.run("DELETE FROM unused_items WHERE scanId = ?", scanId);
            // Prepared once per iteration and reused for all rows. Kind, confidence and safety are
            // literals, which leaves seven values to bind, in the order of the question marks.
            auto insert = db.prepare(
                "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, "
                "actionJSON, "
                "signalsJSON, worktreeJSON) VALUES (?, 'neverOpenedDownload', ?, ?, ?, 'high', 'confirm', ?, "
                "?, ?)");
            for (const auto& row : rows) {
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so the reset must come before bindAll. On the first row it changes nothing.
                insert.reset();
                insert.bindAll(scanId, row.path, row.title, row.size, row.action, row.signals, row.worktree);
                insert.run();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_PlainInsertsOfEncodedRows)->Unit(benchmark::kMillisecond);

void BM_ReadUnusedItems(benchmark::State& state) {
    auto& index = store();
    // Writes its own report first, so the result is the same when a filter runs this benchmark
    // alone or after the plain inserts.
    UnusedStore::writeUnusedReport(index, makeReport());
    for (auto _ : state) benchmark::DoNotOptimize(UnusedStore::unusedItems(index, scanId));
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_ReadUnusedItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
