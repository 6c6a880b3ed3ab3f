// The MCP growth and disk-watch tools on a generated scan of 1,000,000
// records and 8,640 disk-watch samples (30 days at one every five minutes),
// warm, through the tool registry as an agent calls them: p50 and p95 wall
// time of growth_timeline (30 and 365 days), explain_growth for a day,
// disk_watch_status, get_reclaim_history and the disk-watch resource. The
// figures to hold: growth_timeline and disk_watch_status under 1.5 s at p95.
//
// VELMORA_MCP_BENCH_RECORDS overrides the record count; the index is built in
// the temporary folder and removed at exit. Build with optimisation and
// without sanitizers for figures worth comparing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include <fmt/format.h>

#include "Action/SQLiteUndoLogStore.hpp"
#include "BenchFolder.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "GeneratedScan.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Tools/GrowthTools.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string scanId = "bench-scan";
const std::string home = "/home/bench";
constexpr long long nowSeconds = 1772668800;  // 2026-03-05T00:00:00Z
constexpr int runs = 15;
constexpr long long GB = 1'000'000'000;

// Files under six top folders, added and modified at random over the last
// three years.
void fillRecords(IndexStore& store, long long count) {
    GeneratedScan::HomeFiles files;
    files.firstMillis = (nowSeconds - 3 * 365 * 86400) * 1000;
    files.lastMillis = nowSeconds * 1000;
    GeneratedScan::writeHomeFiles(store, scanId, home, count, files);
    ScanSummaryStore::writeScanMetadata(store, scanId, Date{std::chrono::seconds{nowSeconds - 3600}}, {home});
    ScanSummaryStore::markScanComplete(store, scanId, Date{std::chrono::seconds{nowSeconds - 3500}});
}

// 8,640 samples of one volume, a growth event a day for the last 30 days (each
// closing the one before) and 25 reclaim runs.
void fillWatch(IndexStore& store) {
    std::vector<VolumeSample> stored;
    for (int i = 0; i < 8640; ++i) {
        VolumeSample s;
        s.volumeUUID = "BENCH-VOLUME";
        s.takenAt = Date{std::chrono::seconds{nowSeconds - (8639 - i) * 300LL}};
        s.totalBytes = 1000 * GB;
        s.availableImportant = 600 * GB - i * 10'000'000LL;
        s.availableRaw = s.availableImportant;
        stored.push_back(DiskWatchStore::insertVolumeSample(store, s));
    }
    for (int day = 0; day < 30; ++day) {
        const auto& baseline = stored[static_cast<std::size_t>(day) * 288];
        const auto& latest = stored[static_cast<std::size_t>(day) * 288 + 287];
        const Date opened = latest.takenAt;
        DiskWatchStore::applyWatchActions(
            store,
            {WatchAction::open(WatchEventDraft{WatchEventKind::growth, opened, *baseline.id, *latest.id, 31 * GB, 30 * GB})},
            "BENCH-VOLUME", opened);
    }
    SQLiteUndoLogStore undo(store);
    for (int n = 0; n < 25; ++n) {
        UndoLogEntry entry;
        entry.planId = fmt::format("00000000-0000-4000-8000-{:012}", n);
        entry.scanId = scanId;
        entry.createdAt = std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds - (25 - n) * 3600LL));
        for (int i = 0; i < 40; ++i) {
            ReclaimPlanItem item;
            item.path = ReclaimPlanItem::fileURL(fmt::format("{}/Library/Caches/tool{}/{}", home, n, i));
            item.sizeBytes = 100'000'000;
            item.source = ReclaimSource::devCache("Tool");
            entry.succeededItems.push_back(item);
        }
        undo.record(entry);
    }
    store.write([](SQLiteDatabase& db) {
        db.execute("ANALYZE");
        return true;
    });
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

struct Call {
    std::string label;
    std::function<bool()> run;  // false on a failure
    double limitSeconds;        // 0: reported only
};

}  // namespace

int main() {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", "/nonexistent-velmora-bench", 1);
    const auto database = velmora::bench::benchFolder("mcp-growth") / "index.sqlite";
    const long long count = GeneratedScan::recordCountFromEnvironment();
    {
        IndexStore store(database);
        const auto started = Clock::now();
        fillRecords(store, count);
        fillWatch(store);
        fmt::print("built an index of {} records and 8640 samples in {:.1f} s\n", count, seconds(started));
    }
    auto context = std::make_shared<ToolContext>(database.string(), ScanOwnership::session, [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds));
    });
    const auto tool = [&](const std::string& name, JSONValue arguments) {
        return [&context, name, arguments] {
            const auto result = ToolRegistry::call(name, arguments, *context, ToolRegistry::defaultDeadlineSeconds);
            if (result.isError) fmt::print("  {} failed: {}\n", name, result.payload.dump());
            return !result.isError;
        };
    };
    const std::vector<Call> calls = {
        {"growth_timeline days 30", tool("growth_timeline", JSONValue::object()), 1.5},
        {"growth_timeline days 365", tool("growth_timeline", JSONValue{{"days", 365}}), 1.5},
        {"growth_timeline days 365 by day, limit 400", tool("growth_timeline", JSONValue{{"days", 365}, {"granularity", "day"}, {"limit", 400}}), 1.5},
        {"disk_watch_status", tool("disk_watch_status", JSONValue::object()), 1.5},
        {"explain_growth day", tool("explain_growth", JSONValue{{"day", "2026-03-01"}}), 0},
        {"get_reclaim_history", tool("get_reclaim_history", JSONValue{{"limit", 25}}), 0},
        {"disk-watch resource",
         [&] { return !GrowthTools::watchResource(*context, std::chrono::system_clock::now()).contains("error"); }, 0},
    };

    int failures = 0;
    fmt::print("{:<46} {:>9} {:>9} {:>7}\n", "call (warm, 15 runs)", "p50 ms", "p95 ms", "limit");
    for (const auto& call : calls) {
        if (!call.run()) ++failures;  // warm
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const auto started = Clock::now();
            const bool ok = call.run();
            times.push_back(seconds(started));
            if (!ok) {
                ++failures;
                break;
            }
        }
        const double p95 = percentile(times, 0.95);
        const bool within = call.limitSeconds <= 0 || p95 <= call.limitSeconds;
        if (!within) ++failures;
        fmt::print("{:<46} {:>9.1f} {:>9.1f} {:>7} {}\n", call.label, percentile(times, 0.5) * 1000, p95 * 1000,
                   call.limitSeconds > 0 ? fmt::format("{:.1f}s", call.limitSeconds) : "-", within ? "" : "OVER");
    }
    return failures == 0 ? 0 : 1;
}
