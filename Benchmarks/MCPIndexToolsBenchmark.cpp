// The MCP index tools on a generated scan of 1,000,000 records, warm, through
// the tool registry as an agent calls them (argument checks, the deadline,
// finishing with scan age, summary and budget): p50 and p95 wall time of
// get_category_details, list_apps, get_app_details, list_dev_caches, list_scans
// and get_date_range_breakdown, then 8 different calls at once against the
// 8.5-second deadline, three rounds. The figures to hold: the date-range breakdown under
// 1.5 s and every other tool under 1 s at p95; every concurrent call answered.
//
// The index is the one the MCP benchmarks share (MCPBenchIndex.hpp: its
// size and where it is kept). Build with optimisation and without sanitizers
// for figures worth comparing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "BenchRow.hpp"
#include "MCPBenchIndex.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string& home = MCPBenchIndex::home;
constexpr int runs = 15;

struct Call {
    std::string label;
    std::string tool;
    JSONValue arguments;
    double limitSeconds;
};

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main() {
    ::setenv("HOME", home.c_str(), 1);
    const auto database = MCPBenchIndex::prepare("mcp-tools");
    // Tool calls share the context's ownership.
    const auto owner = std::make_shared<ToolContext>(database.string(), ScanOwnership::session, [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(MCPBenchIndex::nowSeconds));
    });
    ToolContext& context = *owner;

    const std::vector<Call> calls = {
        {"list_scans", "list_scans", JSONValue::object(), 1.0},
        {"get_category_details Media", "get_category_details", JSONValue{{"category", "Media"}}, 1.0},
        {"get_category_details SystemData", "get_category_details", JSONValue{{"category", "SystemData"}},
         1.0},
        {"get_category_details Other, cursor 4900", "get_category_details",
         JSONValue{{"category", "Other"}, {"limit", 100}, {"cursor", "bzo0OTAw"}}, 1.0},
        {"list_apps", "list_apps", JSONValue::object(), 1.0},
        {"get_app_details", "get_app_details", JSONValue{{"bundle_id", "com.bench.app3"}}, 1.0},
        {"list_dev_caches", "list_dev_caches", JSONValue{{"limit", 80}}, 1.0},
        {"get_date_range_breakdown last 30 days", "get_date_range_breakdown", JSONValue{{"last_days", 30}},
         1.5},
        {"get_date_range_breakdown last 365 days", "get_date_range_breakdown", JSONValue{{"last_days", 365}},
         1.5},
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
            const auto result =
                ToolRegistry::call(call.tool, call.arguments, context, ToolRegistry::defaultDeadlineSeconds);
            times.push_back(seconds(started));
            if (result.isError) {
                fmt::print("  {} failed: {}\n", call.label, result.payload.dump());
                ++failures;
                break;
            }
        }
        const double p95 = percentile(times, 0.95);
        const bool within = p95 <= call.limitSeconds;
        fmt::print("{:<44} {:>9.1f} {:>9.1f} {:>6.1f}s {}\n", call.label, percentile(times, 0.5) * 1000,
                   p95 * 1000, call.limitSeconds, within ? "" : "OVER");
        printBenchRow(fmt::format("MCP {} p95, {} records", call.label, MCPBenchIndex::recordCount()),
                      p95 * 1000, std::nullopt, "ms", fmt::format("<={:.0f}", call.limitSeconds * 1000), runs,
                      fmt::format("p50 {:.1f} ms", percentile(times, 0.5) * 1000));
    }

    // Eight different calls at once, as concurrent agents would send them;
    // three rounds, the median in the row.
    std::vector<double> rounds;
    long failedCount = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<double> times(8);
        std::vector<bool> failed(8);
        const auto started = Clock::now();
        {
            std::vector<std::jthread> threads;
            for (std::size_t i = 0; i < 8; ++i) {
                threads.emplace_back([&, i] {
                    const auto& call = calls[(i + 1) % calls.size()];
                    const auto begun = Clock::now();
                    const auto result = ToolRegistry::call(call.tool, call.arguments, context,
                                                           ToolRegistry::defaultDeadlineSeconds);
                    times[i] = seconds(begun);
                    failed[i] = result.isError;
                });
            }
        }
        const double all = seconds(started);
        const auto failedNow = std::count(failed.begin(), failed.end(), true);
        fmt::print(
            "8 concurrent calls: all answered in {:.2f} s, slowest {:.2f} s, {} failed (deadline {:.1f} s)\n",
            all, *std::max_element(times.begin(), times.end()), failedNow,
            ToolRegistry::defaultDeadlineSeconds);
        rounds.push_back(all);
        failedCount += failedNow;
    }
    printBenchRow(fmt::format("MCP 8 concurrent calls answered, {} records", MCPBenchIndex::recordCount()),
                  percentile(rounds, 0.5), std::nullopt, "s",
                  fmt::format("<={:.1f}", ToolRegistry::defaultDeadlineSeconds),
                  static_cast<int>(rounds.size()), fmt::format("{} failed", failedCount));
    if (failedCount > 0) ++failures;
    return failures == 0 ? 0 : 1;
}
