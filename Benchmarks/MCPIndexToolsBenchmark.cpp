// The MCP index tools on a generated scan of 1,000,000 records, warm, through
// the tool registry as an agent calls them (argument checks, the deadline,
// finishing with scan age, summary and budget): p50 and p95 wall time of
// get_category_details, list_apps, get_app_details, list_dev_caches, list_scans
// and get_date_range_breakdown, then 8 different calls at once against the
// 8.5-second deadline. The figures to hold: the date-range breakdown under
// 1.5 s and every other tool under 1 s at p95; every concurrent call answered.
//
// VELMORA_MCP_BENCH_RECORDS overrides the record count; the index is built in
// the temporary folder and removed at exit. Build with optimisation and
// without sanitizers for figures worth comparing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "GeneratedScan.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Intelligence/AppRollupStore.hpp"
#include "Intelligence/DevCacheStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string scanId = "bench-scan";
const std::string home = "/home/bench";
constexpr int runs = 15;

// Files under six top folders; sizes, categories, bundle ids and the two
// dates drawn at random (dates over the last three years), an added date on
// eight files in ten.
void fill(IndexStore& store, long long count) {
    GeneratedScan::HomeFiles files;
    files.firstMillis = 1'680'000'000'000;
    files.lastMillis = 1'772'600'000'000;
    files.bundleIds = true;
    files.addedOutOfTen = 8;
    GeneratedScan::writeHomeFiles(store, scanId, home, count, files);
    std::vector<AppRollup> apps;
    for (int i = 0; i < 45; ++i) {
        apps.push_back(AppRollup{std::nullopt, scanId, fmt::format("com.bench.app{}", i), fmt::format("App {}", i),
                                 1'000'000 + i, R"({"bundle": 900000, "Caches": 100000})"});
    }
    AppRollupStore::replaceAppRollups(store, scanId, apps);
    const char* tiers[] = {"auto", "confirm", "destructive"};
    for (int i = 0; i < 80; ++i) {
        DevCacheRecord row;
        row.scanId = scanId;
        row.detectorName = fmt::format("Tool{}", i % 9);
        row.path = fmt::format("{}/.cache/tool-{}/{}", home, i % 9, i);
        row.sizeBytes = 1'000'000 * (i + 1);
        row.safety = tiers[i % 3];
        row.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
        DevCacheStore::write(store, row);
    }
    ScanSummaryStore::writeScanMetadata(store, scanId, Date{std::chrono::seconds{1772600000}}, {home});
    ScanSummaryStore::markScanComplete(store, scanId, Date{std::chrono::seconds{1772600100}});
    store.write([](SQLiteDatabase& db) { db.execute("ANALYZE"); });
}

struct Call {
    std::string label;
    std::string tool;
    JSONValue arguments;
    double limitSeconds;
};

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main() {
    ::setenv("HOME", home.c_str(), 1);
    const auto database = velmora::bench::benchFolder("mcp-tools") / "index.sqlite";
    const long long count = GeneratedScan::recordCountFromEnvironment();
    {
        IndexStore store(database);
        const auto started = Clock::now();
        fill(store, count);
        fmt::print("built an index of {} records in {:.1f} s\n", count, seconds(started));
    }
    // Tool calls share the context's ownership.
    const auto owner = std::make_shared<ToolContext>(
        database.string(), ScanOwnership::session,
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1772668800)); });
    ToolContext& context = *owner;

    const std::vector<Call> calls = {
        {"list_scans", "list_scans", JSONValue::object(), 1.0},
        {"get_category_details Media", "get_category_details", JSONValue{{"category", "Media"}}, 1.0},
        {"get_category_details SystemData", "get_category_details", JSONValue{{"category", "SystemData"}}, 1.0},
        {"get_category_details Other, cursor 4900", "get_category_details",
         JSONValue{{"category", "Other"}, {"limit", 100}, {"cursor", "bzo0OTAw"}}, 1.0},
        {"list_apps", "list_apps", JSONValue::object(), 1.0},
        {"get_app_details", "get_app_details", JSONValue{{"bundle_id", "com.bench.app3"}}, 1.0},
        {"list_dev_caches", "list_dev_caches", JSONValue{{"limit", 80}}, 1.0},
        {"get_date_range_breakdown last 30 days", "get_date_range_breakdown", JSONValue{{"last_days", 30}}, 1.5},
        {"get_date_range_breakdown last 365 days", "get_date_range_breakdown", JSONValue{{"last_days", 365}}, 1.5},
        {"get_date_range_breakdown under a folder", "get_date_range_breakdown",
         JSONValue{{"last_days", 90}, {"root_path", home + "/Movies"}}, 1.5},
    };

    int failures = 0;
    fmt::print("{:<44} {:>9} {:>9} {:>7}\n", "call (warm, 15 runs)", "p50 ms", "p95 ms", "limit");
    for (const auto& call : calls) {
        ToolRegistry::call(call.tool, call.arguments, context, ToolRegistry::defaultDeadlineSeconds);  // warm
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const auto started = Clock::now();
            const auto result = ToolRegistry::call(call.tool, call.arguments, context, ToolRegistry::defaultDeadlineSeconds);
            times.push_back(seconds(started));
            if (result.isError) {
                fmt::print("  {} failed: {}\n", call.label, result.payload.dump());
                ++failures;
                break;
            }
        }
        const double p95 = percentile(times, 0.95);
        const bool within = p95 <= call.limitSeconds;
        if (!within) ++failures;
        fmt::print("{:<44} {:>9.1f} {:>9.1f} {:>6.1f}s {}\n", call.label, percentile(times, 0.5) * 1000, p95 * 1000,
                   call.limitSeconds, within ? "" : "OVER");
    }

    // Eight different calls at once, as concurrent agents would send them.
    std::vector<double> times(8);
    std::vector<bool> failed(8);
    const auto started = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < 8; ++i) {
            threads.emplace_back([&, i] {
                const auto& call = calls[(i + 1) % calls.size()];
                const auto begun = Clock::now();
                const auto result =
                    ToolRegistry::call(call.tool, call.arguments, context, ToolRegistry::defaultDeadlineSeconds);
                times[i] = seconds(begun);
                failed[i] = result.isError;
            });
        }
    }
    const double all = seconds(started);
    const auto failedCount = std::count(failed.begin(), failed.end(), true);
    fmt::print("8 concurrent calls: all answered in {:.2f} s, slowest {:.2f} s, {} failed (deadline {:.1f} s)\n", all,
               *std::max_element(times.begin(), times.end()), failedCount, ToolRegistry::defaultDeadlineSeconds);
    if (failedCount > 0) ++failures;
    return failures == 0 ? 0 : 1;
}
