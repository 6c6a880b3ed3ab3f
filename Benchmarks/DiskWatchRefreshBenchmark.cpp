// The disk watch's refresh over 30 days of one sample a minute (43,200 rows):
// its four reads (the newest sample, the 30 days before it, the open events,
// the last event of 730 days) and the thinning of the series to the chart's
// 241 points, side by side with the sqlite3 tool running the same four
// SELECT statements on the same index.
//
// Compare in a build without sanitizers (AddressSanitizer replaces SQLite's
// allocator as well).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "DiskWatch/DiskWatchRows.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "SQLiteToolComparison.hpp"
#include "Services/Watch/DiskWatchController.hpp"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

constexpr std::int64_t GB = 1'000'000'000;
constexpr std::int64_t kSamples = 30LL * 24 * 60;
const Date kNow = *StoredDateCodec::date("2026-03-01 12:00:00");

const fs::path& refreshIndex() {
    static const fs::path path = [] {
        auto p = bench::benchFolder("diskwatch-refresh") / "refresh.sqlite";
        IndexStore store(p);
        store.write([&](SQLiteDatabase& db) {
            auto insert = db.prepare(
                "INSERT INTO volume_samples (volumeUUID, takenAt, totalBytes, availableImportant, "
                "availableRaw, "
                "fsEventId, source, scanId) VALUES ('V', ?, ?, ?, ?, ?, 'timer', NULL)");
            for (std::int64_t i = 0; i < kSamples; ++i) {
                const Date at = kNow - std::chrono::minutes(kSamples - 1 - i);
                const std::int64_t free = 400 * GB - (i * 37'000) % (50 * GB);
                insert.bindAll(StoredDateCodec::text(at), std::int64_t{1000 * GB}, free, free, i + 1);
                insert.run();
                insert.reset();
            }
            // One event closed a week ago and one still open.
            for (const char* closedAt : {"'2026-02-22 15:00:00.000'", "NULL"}) {
                db.execute(fmt::format(
                    "INSERT INTO growth_events (volumeUUID, kind, openedAt, closedAt, baselineSampleId, "
                    "latestSampleId, deltaBytes, thresholdBytes, attributionState) VALUES ('V', 'growth', "
                    "'2026-02-22 12:00:00.000', {}, 1, 2, {}, {}, 'partial')",
                    closedAt, 31 * GB, 30 * GB));
            }
        });
        return p;
    }();
    return path;
}

// The refresh's four statements with its bound values written in.
std::vector<SQLiteToolComparison::Statement> refreshStatements() {
    using std::chrono::seconds;
    const auto text = [](Date d) { return StoredDateCodec::text(d); };
    const std::string samples =
        std::string("SELECT ") + DiskWatchRows::sampleColumns + " FROM volume_samples ";
    const std::string events = std::string("SELECT ") + DiskWatchRows::eventColumns + " FROM growth_events ";
    return {
        {samples + "ORDER BY takenAt DESC, id DESC LIMIT 1", {}},
        {samples + "WHERE volumeUUID = ?1 AND takenAt >= ?2 AND takenAt <= ?3 ORDER BY takenAt, id",
         {std::string("V"), text(kNow - seconds(2'592'000)), std::string(StoredDateCodec::latestText)}},
        {events + "WHERE volumeUUID = ?1 AND closedAt IS NULL ORDER BY openedAt, id", {std::string("V")}},
        {events + "WHERE openedAt <= ?1 AND (closedAt IS NULL OR closedAt >= ?2) AND (?3 IS NULL OR "
                  "volumeUUID = ?3)"
                  " ORDER BY openedAt, id",
         {text(DiskWatchController::distantFuture), text(kNow - seconds(63'072'000)), std::string("V")}},
    };
}

double refreshedByUs() {
    IndexStore store(refreshIndex());
    const auto start = std::chrono::steady_clock::now();
    const auto read = DiskWatchController::readSeries(store);
    const auto points = DiskWatchController::downsample(read.samples, 240);
    const auto delta = DiskWatchController::dayDelta(read.samples);
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(delta);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (read.samples.size() != static_cast<std::size_t>(kSamples) || points.size() > 241) return -1;
    return seconds;
}

void BM_RefreshSideBySide(benchmark::State& state) {
    const auto statements = refreshStatements();
    static bool planShown = false;
    if (!planShown) {
        planShown = true;
        IndexStore store(refreshIndex());
        store.read([&](SQLiteDatabase& db) {
            for (const auto& statement : statements) SQLiteToolComparison::printPlan(db, statement);
        });
    }
    // The tool reads the same rows, each statement once a run.
    std::string script;
    for (const auto& statement : statements) {
        std::string sql = statement.sql;
        for (std::size_t i = statement.values.size(); i > 0; --i) {
            const auto& value = std::get<std::string>(statement.values[i - 1]);
            const std::string name = fmt::format("?{}", i);
            for (auto at = sql.find(name); at != std::string::npos; at = sql.find(name)) {
                sql.replace(at, name.size(), "'" + value + "'");
            }
        }
        script += sql + ";\n";
    }
    SQLiteToolComparison::sideBySide(state, refreshedByUs, [&] {
        return SQLiteToolComparison::runSeconds({refreshIndex().string(), script});
    });
}
BENCHMARK(BM_RefreshSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
