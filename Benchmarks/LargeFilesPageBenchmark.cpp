// The Large Files page's load on the query benchmarks' generated index of
// 1,000,000 records (and a second scan of as many beside it): the page's way
// (the shared model's load on a worker pool, its partial lists and result
// hopping to the main thread, until its final list) beside the bare
// LargeFilesQuery::largeFiles with the same filter, alternated pair by pair;
// and, during the page's loads, the longest gap between two turns of the
// main thread's event loop, seen by a 1 ms timer (one that sleeps between
// turns, as the application's loop does; a busy 0 ms timer would take a core
// from the query). Each pair's line gives both sides' processor time, which
// tells the query's own work from a loaded machine's noise. Filters: 500 MB
// (the page's default) and 100 MB. Run in a Release build:
// LargeFilesPageBenchmark (VELMORA_BENCH_PAIRS pairs, 5 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

#include <ctime>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchRow.hpp"
#include "BenchmarkMain.hpp"
#include "EventLoopGaps.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "Platform/Calendar.hpp"
#include "QueryBenchLayout.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

// The calling thread's processor time in milliseconds.
double threadProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double millisecondsSince(Clock::time_point started) {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// One load of the page's model to its final list, forced (a fresh read each
// time); the longest gap between event-loop turns meanwhile.
std::size_t pageLoad(LargeFilesModel& model, QThreadPool& pool, std::int64_t revision, double& longestGapMs) {
    auto& index = QueryBenchLayout::index(1);
    QEventLoop loop;
    bench::EventLoopGaps gaps;
    const auto connection = QObject::connect(&model, &LargeFilesModel::changed, [&] {
        if (!model.isLoading()) loop.quit();
    });
    gaps.start();
    model.load(&pool, index.store, QueryBenchLayout::bigScan, std::nullopt, revision, true);
    if (model.isLoading()) loop.exec();
    gaps.stop();
    longestGapMs = std::max(longestGapMs, gaps.longestMs());
    QObject::disconnect(connection);
    if (model.failed()) throw std::runtime_error("the page's load failed");
    return model.rows().size();
}

std::size_t bareLoad(const LargeFilesFilter& filter) {
    auto& index = QueryBenchLayout::index(1);
    const Date now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const auto rows = LargeFilesQuery::largeFiles(*index.store, QueryBenchLayout::bigScan, filter, 500,
                                                  QueryBenchLayout::home, now, Calendar::system());
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

void load(benchmark::State& state, LargeFileMinSize minSize) {
    QThreadPool pool;
    // The page's query, timed on its worker thread: its processor time beside
    // the bare query's tells the query's own work from waiting.
    std::atomic<double> pageQueryProcessorMs{0};
    LargeFilesModel model(
        [query = LargeFilesModel::indexQuery(QueryBenchLayout::home), &pageQueryProcessorMs](
            IndexStore& store, const std::string& scanId, const LargeFilesFilter& filter, std::int64_t limit,
            const LargeFilesQuery::Options& options) {
            const double started = threadProcessorMs();
            auto rows = query(store, scanId, filter, limit, options);
            pageQueryProcessorMs = threadProcessorMs() - started;
            return rows;
        },
        QueryBenchLayout::home);
    auto filter = LargeFilesFilter::defaultFilter();
    filter.minSize = minSize;
    model.setFilter(filter);
    bareLoad(filter);  // warm the index's pages for both sides
    AlternatedFigures figures;
    double longestGapMs = 0;
    std::size_t rows = 0;
    std::int64_t revision = 0;
    for (auto _ : state) {
        std::vector<double> ours;
        std::vector<double> bare;
        std::vector<double> oursProcessor;
        std::vector<double> bareProcessor;
        const int pairs = alternatedPairs();
        for (int i = 0; i < pairs; ++i) {
            auto started = Clock::now();
            rows = pageLoad(model, pool, ++revision, longestGapMs);
            ours.push_back(millisecondsSince(started));
            oursProcessor.push_back(pageQueryProcessorMs);
            started = Clock::now();
            const double processorStarted = threadProcessorMs();
            if (bareLoad(filter) != rows)
                throw std::runtime_error("the page and the query listed different rows");
            bare.push_back(millisecondsSince(started));
            bareProcessor.push_back(threadProcessorMs() - processorStarted);
            fmt::print(
                "pair {}: page {:.1f} ms (its query's processor time {:.1f} ms), bare {:.1f} ms "
                "(processor {:.1f} ms)\n",
                i + 1, ours.back(), oursProcessor.back(), bare.back(), bareProcessor.back());
        }
        figures = AlternatedFigures::of(ours, bare);
    }
    state.counters["page_ms"] = figures.ours;
    state.counters["bare_ms"] = figures.tool;
    state.counters["ratio"] = figures.tool > 0 ? figures.ours / figures.tool : 0;
    state.counters["longest_gap_ms"] = longestGapMs;
    state.counters["rows"] = static_cast<double>(rows);
    printBenchRow(fmt::format("large files page load, {} (1M records)", minSize.label()), figures.ours,
                  figures.tool, "ms", "<=1.10", figures.pairs,
                  fmt::format("{} rows, longest event-loop gap {:.1f} ms (aim < 16)", rows, longestGapMs),
                  figures.ratios);
}

}  // namespace

BENCHMARK_CAPTURE(load, mb500, LargeFileMinSize::mb500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, mb100, LargeFileMinSize::mb100)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velmora::bench::runBenchmarksIn<QCoreApplication>(argc, argv);
}
