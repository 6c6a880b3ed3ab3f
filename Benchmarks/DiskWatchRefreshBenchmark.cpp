// The disk watch's refresh over 30 days of one sample a minute (43,200 rows):
// its reads (the newest sample, the 30 days before it, the open events and
// the events of the last 730 days, each event list with the one read of its
// events' samples) and the thinning of the series to the chart's 241 points,
// beside the sqlite3 tool running the same six SELECT statements with the
// same bound values on the same index, the two alternated run by run on an
// open index (the tool's figure is its own "Run Time" of the statements). The
// row's figure is processor time (this thread's against the tool's user and
// system time), which a loaded machine tilts towards neither side; the wall
// medians are in its note. Exits 1 when the tool cannot run or our read comes
// back short.
//
// Compare in a build without sanitizers (AddressSanitizer replaces SQLite's
// allocator as well).
#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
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

// The refresh's statements with its bound values; ?4 of the event window is
// left unbound, so the tool reads it as NULL, as the refresh binds it.
std::vector<SQLiteToolComparison::Statement> refreshStatements() {
    using std::chrono::seconds;
    const auto text = [](Date d) { return StoredDateCodec::text(d); };
    const std::string samples =
        std::string("SELECT ") + DiskWatchRows::sampleColumns + " FROM volume_samples ";
    const std::string events = std::string("SELECT ") + DiskWatchRows::eventColumns + " FROM growth_events ";
    // Each event list loads its events' baseline and latest samples in one read.
    const SQLiteToolComparison::Statement eventSamples{
        samples + "WHERE id IN (SELECT value FROM json_each(?1))", {std::string("[1,2]")}};
    return {
        {samples + "ORDER BY takenAt DESC, id DESC LIMIT 1", {}},
        {samples + "WHERE volumeUUID = ?1 AND takenAt >= ?2 AND takenAt <= ?3 ORDER BY takenAt, id",
         {std::string("V"), text(kNow - seconds(2'592'000)), std::string(StoredDateCodec::latestText)}},
        {events + "WHERE volumeUUID = ?1 AND closedAt IS NULL ORDER BY openedAt, id", {std::string("V")}},
        eventSamples,
        {events + "WHERE openedAt <= ?1 AND (closedAt IS NULL OR closedAt >= ?2) AND (?3 IS NULL OR "
                  "volumeUUID = ?3) AND (?4 IS NULL OR kind = ?4) ORDER BY openedAt, id",
         {text(DiskWatchController::distantFuture), text(kNow - seconds(63'072'000)), std::string("V")}},
        eventSamples,
    };
}

// One refresh's reads and thinning; false when it read less than the index holds.
bool refreshedByUs(IndexStore& store) {
    const auto read = DiskWatchController::readSeries(store);
    const auto points = DiskWatchController::downsample(read.samples, 240);
    const auto delta = DiskWatchController::dayDelta(read.samples);
    return read.samples.size() == static_cast<std::size_t>(kSamples) && points.size() <= 241 && delta &&
           read.openEvents.size() == 1 && read.lastEvent && read.lastEvent->baseline;
}

}  // namespace

int main() {
    const auto statements = refreshStatements();
    IndexStore store(refreshIndex());
    store.read([&](SQLiteDatabase& db) {
        for (const auto& statement : statements) SQLiteToolComparison::printPlan(db, statement);
    });
    bool complete = refreshedByUs(store);  // and the index's pages warm for both sides
    const auto runs = alternateRuns(
        alternatedPairs(), [&] { complete = refreshedByUs(store) && complete; }, refreshIndex(), statements,
        bench::benchFolder("diskwatch-refresh") / "tool-script.sql");
    if (!complete) {
        fmt::print(stderr, "the refresh read less than the index holds\n");
        return 1;
    }
    if (!runs) {
        fmt::print(stderr, "the sqlite3 tool could not run the refresh's statements\n");
        return 1;
    }
    const auto& cpu = runs->processor;
    printBenchRow(
        "disk-watch refresh, 30 days of per-minute samples / the same SELECTs in sqlite3, processor time",
        cpu.ours, cpu.tool, "ms", "<=1.25", cpu.pairs,
        fmt::format("{} samples, ours with the thinning to 241 points; this thread's time against the "
                    "tool's user and system time; wall medians {:.1f} / {:.1f} ms",
                    kSamples, runs->wall.ours, runs->wall.tool),
        cpu.ratios);
    return 0;
}
