// The disk watch's two writes over a large history: recording one sample
// against a million stored samples (the rules read 48 hours through the
// (volumeUUID, takenAt) index, open events through (volumeUUID, closedAt)),
// and retention over two years of per-minute samples with 50 events, side by
// side with the sqlite3 tool running the same DELETE statements on a copy of
// the same history.
//
// Compare in a build without sanitizers: AddressSanitizer replaces malloc for
// the whole process, SQLite's included, and SQLite allocates heavily while it
// sorts and deletes (the sqlite3 tool itself runs the same statements about
// 3.5 times slower with ASan's allocator preloaded).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "SQLiteToolComparison.hpp"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

constexpr std::int64_t GB = 1'000'000'000;
const Date kNow = *StoredDateCodec::date("2026-03-01 12:00:00");

// Samples of volume "V" every `spacing` minutes ending at kNow, and `events`
// closed events spread over the span, each referring to two samples.
void generate(const fs::path& path, std::int64_t samples, int events, int spacing) {
    IndexStore store(path);
    store.write([&](SQLiteDatabase& db) {
        auto insert = db.prepare(
            "INSERT INTO volume_samples (volumeUUID, takenAt, totalBytes, availableImportant, availableRaw, "
            "fsEventId, source, scanId) VALUES ('V', ?, ?, ?, ?, ?, 'timer', NULL)");
        for (std::int64_t i = 0; i < samples; ++i) {
            const Date at = kNow - std::chrono::minutes((samples - i) * spacing);
            const std::int64_t free = 400 * GB - (i * 37'000) % (50 * GB);
            insert.bindAll(StoredDateCodec::text(at), std::int64_t{1000 * GB}, free, free, i + 1);
            insert.run();
            insert.reset();
        }
        for (int e = 0; e < events; ++e) {
            const std::int64_t base = 1 + (samples - 200) * e / events;
            const Date opened = kNow - std::chrono::minutes((samples - base) * spacing);
            db.run(
                "INSERT INTO growth_events (volumeUUID, kind, openedAt, closedAt, baselineSampleId, "
                "latestSampleId, "
                "deltaBytes, thresholdBytes, attributionState) VALUES ('V', 'growth', ?, ?, ?, ?, ?, ?, "
                "'partial')",
                StoredDateCodec::text(opened), StoredDateCodec::text(opened + std::chrono::hours(3)), base,
                base + 180, 31 * GB, 30 * GB);
        }
    });
}

const fs::path& recordIndex() {
    static const fs::path path = [] {
        auto p = bench::benchFolder("diskwatch") / "record.sqlite";
        generate(p, 1'000'000, 50, 15);  // the watch samples every 15 minutes
        return p;
    }();
    return path;
}

void BM_RecordVolumeSample(benchmark::State& state) {
    IndexStore store(recordIndex());
    const DiskWatchSettings settings;
    static bool planShown = false;
    if (!planShown) {
        planShown = true;
        store.read([](SQLiteDatabase& db) {
            for (const char* sql : {"EXPLAIN QUERY PLAN SELECT id FROM volume_samples WHERE volumeUUID = 'V' "
                                    "AND takenAt >= '2026' "
                                    "ORDER BY takenAt, id",
                                    "EXPLAIN QUERY PLAN SELECT id FROM volume_samples WHERE volumeUUID = 'V' "
                                    "AND takenAt < '2026' "
                                    "ORDER BY takenAt DESC, id DESC LIMIT 1",
                                    "EXPLAIN QUERY PLAN SELECT id FROM growth_events WHERE volumeUUID = 'V' "
                                    "AND closedAt IS NULL"}) {
                auto st = db.prepare(sql);
                while (st.step()) std::cout << "plan: " << st.columnText(3) << "\n";
            }
        });
    }
    std::int64_t n = 0;
    for (auto _ : state) {
        VolumeSample sample;
        sample.volumeUUID = "V";
        sample.takenAt = kNow + std::chrono::minutes(++n);
        sample.totalBytes = 1000 * GB;
        sample.availableImportant = sample.availableRaw = 300 * GB;
        auto evaluation =
            DiskWatchStore::recordVolumeSample(store, sample, settings, sample.takenAt, std::nullopt);
        benchmark::DoNotOptimize(evaluation);
    }
}
BENCHMARK(BM_RecordVolumeSample)->Unit(benchmark::kMillisecond)->Iterations(200);

// Two years of per-minute samples.
constexpr std::int64_t kTwoYears = 730LL * 24 * 60;

const fs::path& pruneTemplate() {
    static const fs::path path = [] {
        auto p = bench::benchFolder("diskwatch") / "prune-template.sqlite";
        generate(p, kTwoYears, 50, 1);
        return p;
    }();
    return path;
}

fs::path freshCopy() {
    auto copy = bench::benchFolder("diskwatch") / "prune.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    fs::copy_file(pruneTemplate(), copy);
    return copy;
}

// The same statements as pruneWatchHistory, with its bound values written in.
std::string retentionScript() {
    using std::chrono::seconds;
    const auto text = [](Date d) { return StoredDateCodec::text(d); };
    const std::string b7 = text(kNow - seconds(604'800)), b90 = text(kNow - seconds(7'776'000)),
                      b730 = text(kNow - seconds(63'072'000));
    const std::string referenced =
        "(SELECT baselineSampleId FROM growth_events UNION SELECT latestSampleId FROM growth_events)";
    const auto band = [&](int prefix, const std::string& from, const std::string& to) {
        return fmt::format(
            "DELETE FROM volume_samples WHERE id IN ( SELECT id FROM (SELECT id, ROW_NUMBER() OVER (  "
            "PARTITION BY "
            "volumeUUID, substr(takenAt, 1, {}) ORDER BY takenAt, id) AS position  FROM volume_samples WHERE "
            "takenAt >= '{}' AND takenAt < '{}') WHERE position > 1) AND id NOT IN {};",
            prefix, from, to, referenced);
    };
    return fmt::format(
        "BEGIN IMMEDIATE; DELETE FROM growth_events WHERE closedAt IS NOT NULL AND closedAt < '{}'; "
        "DELETE FROM volume_samples WHERE takenAt < '{}' AND id NOT IN {}; {} {} COMMIT;",
        b730, b730, referenced, band(10, b730, b90), band(13, b90, b7));
}

double prunedByUs() {
    auto copy = freshCopy();
    IndexStore store(copy);
    const auto start = std::chrono::steady_clock::now();
    DiskWatchStore::pruneWatchHistory(store, kNow);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double prunedBySqlite3Tool(const std::string& script) {
    return SQLiteToolComparison::runSeconds({freshCopy().string(), script});
}

// Each iteration runs both on fresh copies, one right after the other, so
// that both see the same load; the iteration time is ours.
// The row for Benchmarks/run-all.sh holds the medians of the pairs, held to
// 1.25 times the tool as the other SQL-only work is.
void BM_PruneWatchHistorySideBySide(benchmark::State& state) {
    const std::string script = retentionScript();
    std::vector<double> ours, tool;
    SQLiteToolComparison::sideBySide(
        state, [&] { return ours.emplace_back(prunedByUs()); },
        [&] { return tool.emplace_back(prunedBySqlite3Tool(script)); });
    printPairRow("disk-watch retention, two years of per-minute samples / the same DELETEs in sqlite3", ours,
                 tool, "s", "<=1.25");
}
BENCHMARK(BM_PruneWatchHistorySideBySide)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(alternatedPairs());

}  // namespace

BENCHMARK_MAIN();
