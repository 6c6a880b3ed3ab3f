// The Ask filter search on generated scans of 1 and 5 million records (each
// index holding a second scan of 1 million records beside it, as the index
// query benchmark builds them, with file names that carry extensions): kind
// and size over the whole scan, the same within a folder of 100,000 records,
// and videos, images and documents together (about sixty LIKE patterns).
// After the runs it prints each statement's EXPLAIN QUERY PLAN and times the
// sqlite3 command-line tool running SELECT count(*), sum(allocSize) with the
// same index hint and conditions on the same index (and the subtree count
// the folder case runs first), with the ratio of the two medians; the search
// is held to 1.25 times the tool. The tool runs each case right after the
// search's own runs of it, on the same warm cache and the same processor.
//
// VELMORA_ASK_BENCH_SIZES picks the scan sizes in millions ("1,5" by
// default), VELMORA_ASK_BENCH_ITERATIONS the runs per case (15); the indexes
// are built in the temporary folder and removed at exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterSearch.hpp"
#include "AskBenchLayout.hpp"
#include "BenchFolder.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "GeneratedIndex.hpp"
#include "IndexStore/IndexStore.hpp"
#include "PinnedProcessor.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "SQLiteToolComparison.hpp"

namespace {

using namespace velmora;
using Figures = SQLiteToolComparison::Figures;
using Statement = SQLiteToolComparison::Statement;

using AskBenchLayout::bigScan;
using AskBenchLayout::cases;
using AskBenchLayout::home;

const int iterations = SQLiteToolComparison::runsFromEnvironment("VELMORA_ASK_BENCH_ITERATIONS");

const std::filesystem::path& benchFolder() {
    return bench::benchFolder("ask-filter");
}

std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> map;
    return map;
}

// ---- EXPLAIN QUERY PLAN and the sqlite3 command-line tool ----

// What the search runs (its statement) and what the tool runs in its place:
// the subtree count of a folder, then the count and sum of the same rows.
struct Statements {
    Statement search;
    std::vector<Statement> tool;
};

Statements statementsOf(GeneratedIndex& index, const AskFilterCriteria& criteria) {
    std::optional<SubtreeScope> scope;
    Statements out;
    if (const auto folder = AskFilterSearch::folderPath(criteria, home)) {
        scope = index.store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, bigScan, *folder); });
        out.tool.push_back(
            {"    SELECT COUNT(*) FROM (\n        SELECT 1 FROM scan_records INDEXED BY "
             "idx_scan_records_scanId_path\n"
             "        WHERE scanId = ? AND path >= ? AND path < ? LIMIT ?\n    )",
             {bigScan, scope->lowerBound, scope->upperBound, SubtreeScope::largeSubtreeRows}});
    }
    const auto statement = AskFilterSearch::statement(criteria, bigScan, home, scope);
    out.search = {statement.text(), statement.values};
    out.tool.push_back({"SELECT count(*), sum(allocSize) FROM scan_records INDEXED BY " +
                            statement.indexName + " WHERE " + statement.whereText(),
                        statement.values});
    return out;
}

// The tool's connection set up as ours: the settings of the reader
// connection the search runs on (SQLite's default page cache: only the
// writer sets a larger one, and a tool with the writer's 32 MiB held the
// folder's pages that our reader reads again on every run), and the
// statements run once untimed, as ours have run before on a connection that
// stays open (a fresh tool read its schema and filled its cache in the timed
// run, which tilted single pairs towards us).
const SQLiteToolComparison::Warmth& toolWarmth() {
    static const SQLiteToolComparison::Warmth warmth{"", true};
    return warmth;
}

// The tool's figures of each case, timed right after ours on the same warm cache.
std::map<std::string, std::optional<Figures>>& toolFigures() {
    static std::map<std::string, std::optional<Figures>> map;
    return map;
}

void BM_AskFilterSearch(benchmark::State& state) {
    auto& index = AskBenchLayout::index(state.range(0));
    const auto c = cases()[static_cast<std::size_t>(state.range(1))];
    std::int64_t matches = 0;
    const PinnedProcessor pin;
    const Figures result = SQLiteToolComparison::timeRuns(state, [&] {
        matches = AskFilterSearch::askFilterSearch(*index.store, bigScan, c.criteria(), AskFilterLimits::rows,
                                                   AskFilterLimits::openedChecks, home, nullptr)
                      .matchCount;
    });
    state.counters["p50_ms"] = result.p50;
    state.counters["p95_ms"] = result.p95;
    state.counters["matches"] = static_cast<double>(matches);
    const auto key = fmt::format("{}/{}M", c.name, state.range(0));
    figures()[key] = result;
    toolFigures()[key] =
        SQLiteToolComparison::toolFigures(index.path, statementsOf(index, c.criteria()).tool, iterations,
                                          benchFolder() / "tool-script.sql", toolWarmth());
}

// The number of comparisons that could not run (the tool missing or failing);
// a search slower than its target is a row like any other.
int report(const std::vector<long long>& sizes) {
    int failed = 0;
    for (const auto millions : sizes) {
        auto& index = AskBenchLayout::index(millions);
        fmt::print("\n=== {}M records in one scan (+1M in a second scan) ===\n", millions);
        for (const auto& c : cases()) {
            const auto statements = statementsOf(index, c.criteria());
            fmt::print("\n{}\n", c.name);
            const auto key = fmt::format("{}/{}M", c.name, millions);
            const auto ours = figures().find(key);
            index.store->read([&](SQLiteDatabase& db) {
                fmt::print("    plan of the search:\n");
                SQLiteToolComparison::printPlan(db, statements.search);
                fmt::print("    plan of the tool's count:\n");
                SQLiteToolComparison::printPlan(db, statements.tool.back());
            });
            if (ours == figures().end()) continue;
            SQLiteToolComparison::printOurs(ours->second);
            SQLiteToolComparison::printTool(ours->second, toolFigures()[key], 1.25);
            // The table's figure: the search and the tool's count alternated,
            // run by run, in processor time: on a loaded machine the wall
            // time of one run of either side swings by half or more. Both
            // run on this thread's processor: split over two processors, one
            // pair's ratio read anything from 0.5 to 2.
            const PinnedProcessor pin;
            const auto pair = alternateRuns(
                alternatedPairs(),
                [&] {
                    AskFilterSearch::askFilterSearch(*index.store, bigScan, c.criteria(),
                                                     AskFilterLimits::rows, AskFilterLimits::openedChecks,
                                                     home, nullptr);
                },
                index.path, statements.tool, benchFolder() / "tool-script.sql", toolWarmth());
            if (!pair) {
                fmt::print(stderr, "the sqlite3 tool could not run the count of '{}'\n", c.name);
                ++failed;
            } else {
                const auto& cpu = pair->processor;
                printBenchRow(
                    fmt::format("Ask filter search '{}', {}M records / its count in sqlite3, processor time",
                                c.name, millions),
                    cpu.ours, cpu.tool, "ms", "<=1.25", cpu.pairs,
                    fmt::format("this thread's time against the tool's user and system time, both on "
                                "one processor, the tool's page cache as our reader's (SQLite's default) and "
                                "its statements run once untimed first; wall medians {:.1f} / {:.1f} ms",
                                pair->wall.ours, pair->wall.tool),
                    cpu.ratios);
            }
        }
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    const auto sizes = GeneratedIndex::sizesFromEnvironment("VELMORA_ASK_BENCH_SIZES");
    for (const auto millions : sizes) {
        for (long long c = 0; c < static_cast<long long>(cases().size()); ++c) {
            benchmark::RegisterBenchmark("AskFilterSearch", BM_AskFilterSearch)
                ->Args({millions, c})
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return report(sizes) == 0 ? 0 : 1;
}
