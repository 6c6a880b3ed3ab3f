// investigate_folder and list_unused on a generated scan of 1,000,000
// records, through the tool registry as an agent calls them. investigate_folder
// on the home folder, three times cold (its folder tree built by the call) and
// three times warm: each answer must come within the 8.5-second deadline, with the
// coverage note when the 5-second profile budget ran out. list_unused over a
// stored run of 3,000 items: p50 and p95 of a page of 40 (first page, a
// filtered page, a page far down), each under 100 ms, beside the sqlite3 tool
// reading the same stored rows.
//
// The index is the one the MCP benchmarks share (MCPBenchIndex.hpp: its
// size, the number of stored items and where it is kept). Build with
// optimisation and without sanitizers for figures worth comparing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "BenchRow.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "MCPBenchIndex.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "SQLiteToolComparison.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

const std::string& scanId = MCPBenchIndex::scanId;
const std::string& home = MCPBenchIndex::home;
constexpr int runs = 15;
const int unusedItems = MCPBenchIndex::unusedItemCount();

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double sqliteSeconds(const std::string& database) {
    return SQLiteToolComparison::runSeconds(
        {"-readonly", database,
         "SELECT * FROM unused_items WHERE scanId = 'bench-scan' ORDER BY allocSize DESC, "
         "path LIMIT 40 OFFSET 0; SELECT * FROM unused_runs WHERE scanId = 'bench-scan';"});
}

}  // namespace

int main() {
    ::setenv("HOME", home.c_str(), 1);
    const auto database = MCPBenchIndex::prepare("mcp-investigate-unused");
    // Tool calls share the context's ownership.
    const auto owner = std::make_shared<ToolContext>(database.string(), ScanOwnership::session, [] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(MCPBenchIndex::nowSeconds));
    });
    ToolContext& context = *owner;
    int failures = 0;

    // Cold: the scan's folder tree is built by the call, whatever ran before
    // on the shared index, since its derived caches are dropped first. Three
    // runs of each, the median in the row.
    IndexStore writer(database);
    for (const char* pass : {"cold", "warm"}) {
        std::vector<double> times;
        bool complete = true;
        for (int run = 0; run < 3; ++run) {
            if (std::string_view(pass) == "cold") {
                writer.write(
                    [](SQLiteDatabase& db) { ScanSummaryStore::invalidateDerivedCaches(db, scanId); });
            }
            const auto started = Clock::now();
            const auto result = ToolRegistry::call("investigate_folder", JSONValue{{"path", "~"}}, context,
                                                   ToolRegistry::defaultDeadlineSeconds);
            const double took = seconds(started);
            if (result.isError) {
                fmt::print("investigate_folder ~ ({}) failed after {:.2f} s: {}\n", pass, took,
                           result.payload.dump());
                ++failures;
                break;
            }
            const auto& coverage = result.payload["coverage"];
            fmt::print("investigate_folder ~ ({}): {:.2f} s, {} of {} files profiled{}\n", pass, took,
                       coverage["files_read"].get<long long>(), result.payload["file_count"].get<long long>(),
                       result.payload.contains("coverage_note") ? ", with the coverage note" : ", complete");
            if (!coverage["complete"].get<bool>() && !result.payload.contains("coverage_note")) ++failures;
            complete = complete && coverage["complete"].get<bool>();
            times.push_back(took);
        }
        if (times.empty()) continue;
        printBenchRow(
            fmt::format("MCP investigate_folder ~ ({}), {} records", pass, MCPBenchIndex::recordCount()),
            percentile(times, 0.5), std::nullopt, "s",
            fmt::format("<={:.1f}", ToolRegistry::defaultDeadlineSeconds), static_cast<int>(times.size()),
            complete ? "every profile complete" : "with the coverage note");
    }

    const struct {
        const char* label;
        JSONValue arguments;
    } pages[] = {
        {"list_unused first page of 40", JSONValue{{"limit", 40}}},
        {"list_unused staleDocument, min 60000100 B",
         JSONValue{{"kind", "staleDocument"}, {"min_bytes", 60'000'100}, {"limit", 40}}},
        {"list_unused last page",
         JSONValue{{"limit", 40}, {"cursor", Paging::encode(std::max(unusedItems - 40, 0))}}},
    };
    fmt::print("{:<44} {:>9} {:>9} {:>7}\n", "stored page (warm, 15 runs)", "p50 ms", "p95 ms", "limit");
    for (const auto& page : pages) {
        ToolRegistry::call("list_unused", page.arguments, context,
                           ToolRegistry::defaultDeadlineSeconds);  // warm
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const auto started = Clock::now();
            const auto result = ToolRegistry::call("list_unused", page.arguments, context,
                                                   ToolRegistry::defaultDeadlineSeconds);
            times.push_back(seconds(started));
            if (result.isError || result.payload["computed_now"] != false) {
                fmt::print("  {} failed: {}\n", page.label, result.payload.dump().substr(0, 300));
                ++failures;
                break;
            }
        }
        const double p95 = percentile(times, 0.95);
        fmt::print("{:<44} {:>9.1f} {:>9.1f} {:>6.1f}s {}\n", page.label, percentile(times, 0.5) * 1000,
                   p95 * 1000, 0.1, p95 <= 0.1 ? "" : "OVER");
        printBenchRow(fmt::format("MCP {} p95, {} stored items", page.label, unusedItems), p95 * 1000,
                      std::nullopt, "ms", "<=100", runs,
                      fmt::format("p50 {:.1f} ms", percentile(times, 0.5) * 1000));
    }
    std::vector<double> peer;
    for (int i = 0; i < runs; ++i) peer.push_back(sqliteSeconds(database.string()));
    fmt::print("{:<44} {:>9.1f} {:>9.1f}\n", "sqlite3 tool: the same 40 rows and the run",
               percentile(peer, 0.5) * 1000, percentile(peer, 0.95) * 1000);
    return failures == 0 ? 0 : 1;
}
