// The MCP growth and disk-watch tools on a generated scan of 1,000,000
// records and 8,640 disk-watch samples (30 days at one every five minutes),
// warm, through the tool registry as an agent calls them: p50 and p95 wall
// time of growth_timeline (30 and 365 days), explain_growth for a day,
// disk_watch_status, get_reclaim_history and the disk-watch resource. The
// figures to hold: growth_timeline and disk_watch_status under 1.5 s at p95.
//
// The index is the one the MCP benchmarks share (MCPBenchIndex.hpp: its
// size and where it is kept). Build with optimisation and without sanitizers
// for figures worth comparing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include <fmt/format.h>

#include "BenchRow.hpp"
#include "MCPBenchIndex.hpp"
#include "Tools/GrowthTools.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string& home = MCPBenchIndex::home;
constexpr long long nowSeconds = MCPBenchIndex::nowSeconds;
constexpr int runs = 15;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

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
    const auto database = MCPBenchIndex::prepare("mcp-growth");
    auto context = std::make_shared<ToolContext>(database.string(), ScanOwnership::session, [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(nowSeconds));
    });
    const auto tool = [&](const std::string& name, JSONValue arguments) {
        return [&context, name, arguments] {
            const auto result =
                ToolRegistry::call(name, arguments, *context, ToolRegistry::defaultDeadlineSeconds);
            if (result.isError) fmt::print("  {} failed: {}\n", name, result.payload.dump());
            return !result.isError;
        };
    };
    const std::vector<Call> calls = {
        {"growth_timeline days 30", tool("growth_timeline", JSONValue::object()), 1.5},
        {"growth_timeline days 365", tool("growth_timeline", JSONValue{{"days", 365}}), 1.5},
        {"growth_timeline days 365 by day, limit 400",
         tool("growth_timeline", JSONValue{{"days", 365}, {"granularity", "day"}, {"limit", 400}}), 1.5},
        {"disk_watch_status", tool("disk_watch_status", JSONValue::object()), 1.5},
        {"explain_growth day", tool("explain_growth", JSONValue{{"day", "2026-03-01"}}), 0},
        {"get_reclaim_history", tool("get_reclaim_history", JSONValue{{"limit", 25}}), 0},
        {"disk-watch resource",
         [&] {
             return !GrowthTools::watchResource(*context, std::chrono::system_clock::now()).contains("error");
         },
         0},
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
        fmt::print("{:<46} {:>9.1f} {:>9.1f} {:>7} {}\n", call.label, percentile(times, 0.5) * 1000,
                   p95 * 1000, call.limitSeconds > 0 ? fmt::format("{:.1f}s", call.limitSeconds) : "-",
                   within ? "" : "OVER");
        if (call.limitSeconds > 0) {
            printBenchRow(fmt::format("MCP {} p95, {} records", call.label, MCPBenchIndex::recordCount()),
                          p95 * 1000, std::nullopt, "ms", fmt::format("<={:.0f}", call.limitSeconds * 1000),
                          runs, fmt::format("p50 {:.1f} ms", percentile(times, 0.5) * 1000));
        }
    }
    return failures == 0 ? 0 : 1;
}
