// Index queries on generated scans of 1 and 5 million records, each index
// holding a second scan of 1 million records beside it: p50 and p95 of the
// file search in its three orders, folder-scoped searches of 50,000, 250,000
// and 1,000,000 rows and of a 300-file folder, category totals from the cache
// and by GROUP BY, the largest paths of a category, the date extent, day
// timelines over 30 and 365 days, the day histogram and the large files. After
// the runs it prints each query's EXPLAIN QUERY PLAN and, for the queries that
// must read every matching record, the same SQL timed by the sqlite3
// command-line tool on the same index, with the ratio of the two medians.
//
// VELMORA_QUERY_BENCH_SIZES picks the scan sizes in millions ("1,5" by
// default); the indexes are built in the temporary folder and removed at exit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DayTimelineQueries.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "GeneratedIndex.hpp"
#include "LargeFiles/LargeFilesQuery.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/IndexQuery.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "QueryBenchLayout.hpp"
#include "SQLiteToolComparison.hpp"

namespace {

using namespace velmora;
using Figures = SQLiteToolComparison::Figures;

// These names refer to the layout's own strings and copy nothing. The first two choose which scan
// a query reads, and home is what the searches and the large files query take as the user's
// folder.
const std::string& bigScan = QueryBenchLayout::bigScan;
const std::string& otherScan = QueryBenchLayout::otherScan;
const std::string& home = QueryBenchLayout::home;
// Runs per query (VELMORA_QUERY_BENCH_ITERATIONS, 15 by default).
const int iterations = SQLiteToolComparison::runsFromEnvironment("VELMORA_QUERY_BENCH_ITERATIONS");

// One generated index as the benchmarks use it. The timed bodies go through query or store inside
// this process, while path is the database file handed to the sqlite3 tool, so both sides read the
// same data.
struct BenchIndex {
    std::unique_ptr<IndexQuery> query;
    std::shared_ptr<IndexStore> store;
    std::filesystem::path path;
};

// Returns the index for a scan size and opens it on the first request only. The reference stays
// good until the program ends, because a std::map never moves its elements; the stored benchmark
// bodies rely on that when report() runs them again.
BenchIndex& benchIndex(long long millions) {
    static std::map<long long, BenchIndex> indexes;
    auto& index = indexes[millions];
    // The subscript above inserts an empty entry for a new size, so a null store means "not built
    // yet". If building throws, the entry stays empty and the next call tries again.
    if (index.store) return index;
    const auto& built = QueryBenchLayout::index(millions);
    index = {std::make_unique<IndexQuery>(built.store, bigScan, home), built.store, built.path};
    return index;
}

// The figures of every run, by benchmark name.
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> map;
    return map;
}

// The body of every benchmark, by the same name, to run again beside the tool.
std::map<std::string, std::function<void()>>& bodies() {
    static std::map<std::string, std::function<void()>> map;
    return map;
}

// Runs one benchmark body and files it under a key that report() can rebuild: "search largest"
// with a first argument of 5 becomes "search largest/5M". The copy of the body is called again
// after the benchmark function has returned, so whatever a compared body captures by reference
// must live until then, as the indexes and scopedFolders do.
void timed(benchmark::State& state, const std::string& name, const std::function<void()>& body) {
    bodies()[fmt::format("{}/{}M", name, state.range(0))] = body;
    const Figures result = SQLiteToolComparison::timeRuns(state, body);
    state.counters["p50_ms"] = result.p50;
    state.counters["p95_ms"] = result.p95;
    state.counters["cpu_p50_ms"] = result.cpuP50;
    // Stored only once the runs are over, so a key is found here just for benchmarks that really
    // ran. With repeated runs of one benchmark the last result replaces the earlier ones.
    figures()[fmt::format("{}/{}M", name, state.range(0))] = result;
}

// Without a prefix the search covers the whole scan. The limit of 50 has to agree with the value
// that searchStatements() binds by hand, otherwise the tool would be timed on a different number
// of rows.
QueryFilter searchFilter(FileSort sort, std::optional<std::string> prefix = std::nullopt) {
    QueryFilter filter;
    filter.sort = sort;
    filter.pathPrefix = std::move(prefix);
    filter.limit = 50;
    return filter;
}

void BM_SearchLargest(benchmark::State& state) {
    // Fetched outside the timed body, as in the other benchmarks, so that building the index on
    // first use does not count as part of a run.
    auto& index = benchIndex(state.range(0));
    timed(state, "search largest",
          [&] { benchmark::DoNotOptimize(index.query->searchFiles(searchFilter(FileSort::largest))); });
}
void BM_SearchNewestAdded(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "search newestAdded",
          [&] { benchmark::DoNotOptimize(index.query->searchFiles(searchFilter(FileSort::newestAdded))); });
}
void BM_SearchOldestModified(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "search oldestModified", [&] {
        benchmark::DoNotOptimize(index.query->searchFiles(searchFilter(FileSort::oldestModified)));
    });
}

// Labels and folders of the scoped searches. The second benchmark argument is a position in this
// list, and the label becomes part of the result key. The three larger folders are nested, so a
// search in ~/s1m also covers the rows of the other two.
const std::vector<std::pair<std::string, std::string>> scopedFolders{
    {"small (300)", "~/small"}, {"50k", "~/s1m/s250k/s50k"}, {"250k", "~/s1m/s250k"}, {"1m", "~/s1m"}};

void BM_SearchInFolder(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    const auto& [label, folder] = scopedFolders[static_cast<std::size_t>(state.range(1))];
    timed(state, "search in " + label, [&] {
        benchmark::DoNotOptimize(index.query->searchFiles(searchFilter(FileSort::largest, folder)));
    });
}

void BM_CategoryTotalsCached(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    // Without this call the first timed run could include the work of computing the totals.
    CategoryRollup::categoryRollup(*index.store, bigScan);  // fills the statistics cache
    timed(state, "category totals cached",
          [&] { benchmark::DoNotOptimize(CategoryRollup::categoryRollup(*index.store, bigScan)); });
}

// Runs the grouping SQL directly instead of calling categoryRollup, so stored totals cannot answer
// it. Preparing the statement, binding and collecting the rows all happen inside the body and are
// part of each measured run.
void BM_CategoryTotalsUncached(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "category totals uncached", [&] {
        index.store->read([&](SQLiteDatabase& db) {
            auto st = db.prepare(CategoryRollup::uncachedSQL);
            st.bind(1, bigScan);
            std::vector<CategoryRollupRow> rows;
            while (st.step()) {
                // A row whose category text is not recognised is left out of the result, not
                // treated as an error.
                if (const auto category = Categories::fromRaw(st.columnText(0)))
                    rows.push_back({*category, st.columnInt64(1), st.columnInt64(2)});
            }
            benchmark::DoNotOptimize(rows);
        });
    });
}

void BM_TopPathsMedia(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "top paths Media", [&] {
        benchmark::DoNotOptimize(StreamingTopPaths::topPaths(*index.store, bigScan, Category::media, 50));
    });
}

void BM_SystemDataBuckets(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "System Data buckets",
          [&] { benchmark::DoNotOptimize(StreamingTopPaths::systemDataBuckets(*index.store, bigScan)); });
}

void BM_DateExtent(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "date extent modified", [&] {
        benchmark::DoNotOptimize(
            DateRangeQueries::dateExtent(*index.store, bigScan, FileDateField::modified, std::nullopt));
    });
}

// The generated dates run from 2015 to December 2025; the timelines end
// with 1 June 2025 in Berlin.
const Calendar& benchCalendar() {
    // A named time zone instead of the machine's own keeps the day boundaries, and with them the
    // measured work, the same on every computer.
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

void dayTimeline(benchmark::State& state, int days, const char* name) {
    auto& index = benchIndex(state.range(0));
    // Worked out once, before timing starts. Noon keeps the reference moment on 31 May whether the
    // text is read as UTC or as Berlin time, where 12:00 UTC is 14:00 in summer. The literal must
    // parse, since the result is dereferenced unchecked.
    const auto interval =
        DayTimeline::lastDays(days, *StoredDateCodec::date("2025-05-31 12:00:00"), benchCalendar());
    timed(state, name, [&] {
        benchmark::DoNotOptimize(DayTimelineQueries::dayTimeline(
            *index.store, bigScan, interval, FileDateField::added, std::nullopt, std::nullopt,
            DayTimelineQueries::dayTimelineFolderDepth, DayTimelineQueries::dayTimelineTopFolders,
            benchCalendar()));
    });
}

void BM_DayTimeline30(benchmark::State& state) {
    dayTimeline(state, 30, "day timeline 30 days");
}
void BM_DayTimeline365(benchmark::State& state) {
    dayTimeline(state, 365, "day timeline 365 days");
}

void BM_DateHistogramDays(benchmark::State& state) {
    auto& index = benchIndex(state.range(0));
    timed(state, "date histogram by day", [&] {
        benchmark::DoNotOptimize(
            DateRangeQueries::dateHistogram(*index.store, bigScan, FileDateField::modified,
                                            DateBucketGranularity::day, std::nullopt, benchCalendar()));
    });
}

void BM_LargeFiles(benchmark::State& state) {
    // The query gets a fixed date as its present moment, not the clock's, so runs made on
    // different days ask the same question.
    auto& index = benchIndex(state.range(0));
    auto filter = LargeFilesFilter::defaultFilter();
    filter.minSize = LargeFileMinSize::mb100;
    timed(state, "large files 500", [&] {
        benchmark::DoNotOptimize(LargeFilesQuery::largeFiles(
            *index.store, bigScan, filter, 500, home, *StoredDateCodec::date("2025-06-01"), benchCalendar()));
    });
}

// ---- EXPLAIN QUERY PLAN and the sqlite3 command-line tool ----

using Statement = SQLiteToolComparison::Statement;

// The SQL that stands for one benchmark body when the tool runs it. The statements are kept in
// order and timed together as one unit; with compare false, only their plans and our own figures
// are printed.
struct Comparison {
    std::string name;  // the figures() key without the size
    std::vector<Statement> statements;
    bool compare;  // reads every matching record: held to 1.25x the tool
};

// Counts the rows below a folder as a half-open range of paths, upper bound excluded. The inner
// LIMIT stops the count at 250,000, so for ~/s1m it does not walk all 1,000,000 rows. INDEXED BY
// makes SQLite reject the statement if that index cannot be used, instead of quietly choosing
// another plan. The values must follow the order of the question marks.
Statement scopeStatement(const SubtreeScope& scope) {
    return {
        "    SELECT COUNT(*) FROM (\n        SELECT 1 FROM scan_records INDEXED BY "
        "idx_scan_records_scanId_path\n"
        "        WHERE scanId = ? AND path >= ? AND path < ? LIMIT ?\n    )",
        {bigScan, scope.lowerBound, scope.upperBound, std::int64_t{250'000}}};
}

// Lists the SQL behind one file search: the matching count, then the page of rows, with the scope
// count in front when a folder is given. A whole-scan search therefore yields two statements and a
// scoped one three.
std::vector<Statement> searchStatements(BenchIndex& index, const QueryFilter& given) {
    QueryFilter filter = given;
    std::optional<SubtreeScope> scope;
    if (filter.pathPrefix) {
        // Expanded before anything else uses it, because the scope and the search SQL are both
        // derived from this text and "~" is only shorthand for the home folder.
        filter.pathPrefix = index.query->expand(*filter.pathPrefix);
        scope = index.store->read(
            [&](SQLiteDatabase& db) { return SubtreeScope::of(db, bigScan, *filter.pathPrefix); });
    }
    const auto search = IndexQuery::searchStatements(filter, bigScan, scope);
    std::vector<Statement> list;
    if (scope) list.push_back(scopeStatement(*scope));
    list.push_back({search.count, search.values});
    // The rows statement takes the same values as the count plus a final one, the limit. The copy
    // keeps that extra value out of the count's list, which has no placeholder for it.
    auto rowValues = search.values;
    rowValues.emplace_back(std::int64_t{50});
    list.push_back({search.rows, rowValues});
    return list;
}

// Pairs benchmark names with their SQL. Each name must equal the one given to timed(): a misspelt
// name raises no error, it just finds no figures and its comparison is skipped. The day timelines,
// the day histogram and the large files are not listed, so they are timed but get no plan or tool
// figure here.
std::vector<Comparison> comparisons(BenchIndex& index) {
    std::vector<Comparison> list{
        {"search largest", searchStatements(index, searchFilter(FileSort::largest)), true},
        {"search newestAdded", searchStatements(index, searchFilter(FileSort::newestAdded)), true},
        {"search oldestModified", searchStatements(index, searchFilter(FileSort::oldestModified)), true},
    };
    // The smallest folder is recognised by its label text, so changing that label in scopedFolders
    // without changing it here would switch its comparison on.
    for (const auto& [label, folder] : scopedFolders)
        list.push_back({"search in " + label,
                        searchStatements(index, searchFilter(FileSort::largest, folder)),
                        label != "small (300)"});
    list.push_back({"category totals uncached", {{CategoryRollup::uncachedSQL, {bigScan}}}, true});
    // Neither statement reads the whole scan: the first stops at the highest record id, the second
    // fetches the stored totals.
    list.push_back(
        {"category totals cached",
         {{"SELECT id FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY id "
           "DESC LIMIT 1",
           {bigScan}},
          {"SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ?",
           {bigScan}}},
         false});
    list.push_back({"top paths Media",
                    {{TopPathsFilter::category(Category::media).sql(), {bigScan, std::string("Media")}}},
                    false});
    list.push_back({"System Data buckets",
                    {{StreamingTopPaths::bucketSQL, {bigScan, std::string("SystemData")}}},
                    false});
    // The bound on modifiedAt keeps records carrying the distant-past date out of the minimum,
    // which would otherwise be that date.
    list.push_back(
        {"date extent modified",
         {{"    SELECT MIN(modifiedAt) AS lo, MAX(modifiedAt) AS hi\n    FROM scan_records INDEXED BY "
           "idx_scan_records_scanId\n    WHERE scanId = ? AND isDirectory = 0 AND modifiedAt > ?",
           {bigScan, StoredDateCodec::distantPastText()}}},
         true});
    return list;
}

// The number of comparisons the tool could not run.
int report(const std::vector<long long>& sizes) {
    int failed = 0;
    for (const auto millions : sizes) {
        // Builds the index now if a benchmark filter skipped every benchmark of this size, so the
        // plans can still be printed.
        auto& index = benchIndex(millions);
        fmt::print("\n=== {}M records in one scan (+1M in a second scan) ===\n", millions);
        for (const auto& comparison : comparisons(index)) {
            const auto key = fmt::format("{}/{}M", comparison.name, millions);
            const auto ours = figures().find(key);
            fmt::print("\n{}\n", comparison.name);
            if (ours != figures().end()) SQLiteToolComparison::printOurs(ours->second);
            index.store->read([&](SQLiteDatabase& db) {
                for (const auto& statement : comparison.statements) {
                    // Shortens the SQL to a heading: leading spaces go, then the text ends at the
                    // first line break or after 90 bytes, whichever comes first. The scope count
                    // prints as "SELECT COUNT(*) FROM (". The SQL must hold something other than
                    // spaces, or substr throws.
                    std::string first = statement.sql.substr(statement.sql.find_first_not_of(' '));
                    first = first.substr(0, std::min(first.find('\n'), std::size_t{90}));
                    fmt::print("    plan of: {} …\n", first);
                    SQLiteToolComparison::printPlan(db, statement);
                }
            });
            // Passing this check also means the lookup in bodies() below succeeds, because timed()
            // stores the body before the figures under the same key.
            if (!comparison.compare || ours == figures().end()) continue;
            SQLiteToolComparison::printTool(
                ours->second,
                SQLiteToolComparison::toolFigures(index.path, comparison.statements, iterations,
                                                  bench::benchFolder("query") / "tool-script.sql"));
            // The table's figure: ours and the tool's alternated, run by run.
            const auto pair =
                alternate(alternatedPairs(), bodies().at(key), index.path, comparison.statements,
                          bench::benchFolder("query") / "tool-script.sql");
            // Only a comparison that gave no result counts as failed. A ratio above the 1.25 limit
            // is passed to the printed row and leaves this count alone.
            if (!pair) {
                fmt::print(stderr, "the sqlite3 tool could not run '{}'\n", comparison.name);
                ++failed;
            } else {
                printBenchRow(fmt::format("index query '{}', {}M records / the same SQL in sqlite3",
                                          comparison.name, millions),
                              pair->ours, pair->tool, "ms", "<=1.25", pair->pairs, "", pair->ratios);
            }
        }
    }
    return failed;
}

}  // namespace

// Registers the benchmarks for each size, runs them and then reports on the same sizes. The report
// has to come last, since it reads the figures and bodies that the runs leave behind.
int main(int argc, char** argv) {
    const auto sizes = GeneratedIndex::sizesFromEnvironment("VELMORA_QUERY_BENCH_SIZES");
    for (const auto millions : sizes) {
        // A fixed iteration count stops the library from choosing its own, so the percentiles rest
        // on a known number of runs, the same number the tool is given. Manual time makes the
        // library report the durations handed to it instead of its own clock.
        const auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
            benchmark::RegisterBenchmark(name, fn)
                ->Arg(millions)
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        };
        add("SearchLargest", BM_SearchLargest);
        add("SearchNewestAdded", BM_SearchNewestAdded);
        add("SearchOldestModified", BM_SearchOldestModified);
        // The second argument is the folder's position: arguments 1 and 2 mean the 1M index and
        // the "250k" folder.
        for (long long folder = 0; folder < static_cast<long long>(scopedFolders.size()); ++folder) {
            benchmark::RegisterBenchmark("SearchInFolder", BM_SearchInFolder)
                ->Args({millions, folder})
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        add("CategoryTotalsCached", BM_CategoryTotalsCached);
        add("CategoryTotalsUncached", BM_CategoryTotalsUncached);
        add("TopPathsMedia", BM_TopPathsMedia);
        add("SystemDataBuckets", BM_SystemDataBuckets);
        add("DateExtent", BM_DateExtent);
        add("DayTimeline30", BM_DayTimeline30);
        add("DayTimeline365", BM_DayTimeline365);
        add("DateHistogramDays", BM_DateHistogramDays);
        add("LargeFiles", BM_LargeFiles);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exit code tells whether the tool could run every comparison attempted, not whether the
    // queries were fast enough.
    return report(sizes) == 0 ? 0 : 1;
}
