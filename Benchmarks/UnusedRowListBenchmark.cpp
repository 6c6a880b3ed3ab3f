// One keystroke in an Unused list's filter field and one change of its order,
// over 10,000 entries: UnusedCatalog::rowOrder filters and sorts (as the kind
// page reads it, by reference into the catalog), then the row
// list model turns the new list into removals, moves and insertions (never a
// reset) and builds the rows' texts and pills. Nothing outside Velmora builds
// these rows, so there is no peer to run beside it: each prints a row of
// Benchmarks/run-all.sh with the median of its repetitions (VELMORA_BENCH_PAIRS,
// 5 by default) against one frame at 60 Hz (16 ms), as both answer an input
// on the GUI thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchRow.hpp"
#include "BenchTimer.hpp"
#include "Features/Unused/UnusedRowListModel.hpp"
#include "Unused/UnusedCatalog.hpp"

namespace {

using namespace velmora;

constexpr int kEntries = 10'000;
const UnusedDate now{std::chrono::seconds(1'709'294'400)};

// Held as the kind page holds the browser's catalog: shared, and never changed while held.
const std::shared_ptr<const std::vector<UnusedEntry>>& benchSource() {
    static const auto source = std::make_shared<const std::vector<UnusedEntry>>([] {
        std::vector<UnusedEntry> made;
        made.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            UnusedItem item;
            item.kind = UnusedKind::neverOpenedDownload;
            item.path = fmt::format("/home/bench/Downloads/area{}/installer-{}.iso", i % 40, i);
            item.title = fmt::format("installer-{}.iso", i);
            item.allocSize = 4096 + (std::int64_t(i) * 7919) % 1'000'000'000;
            item.confidence = i % 3 == 0 ? UnusedConfidence::medium : UnusedConfidence::high;
            item.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused,
                             now - std::chrono::hours(24 * (100 + i % 300)), "Not opened", "Desktop search",
                             true, std::nullopt}};
            item.suggestedAction = UnusedAction::trash(item.path);
            made.push_back(UnusedCatalog::entry(item));
        }
        return made;
    }());
    return source;
}

const std::vector<UnusedEntry>& benchEntries() {
    return *benchSource();
}

// From "installer-1" to "installer-12": the list narrows to about a tenth.
void BM_UnusedRowListFilterKeystroke(benchmark::State& run) {
    const auto& entries = benchEntries();
    UnusedRowListModel model;
    const auto wide = UnusedCatalog::rows(entries, "installer-1", UnusedCatalog::Sort::largest);
    const auto narrow = UnusedCatalog::rows(entries, "installer-12", UnusedCatalog::Sort::largest);
    std::vector<double> ms;
    for (auto _ : run) {
        model.setEntries(UnusedCatalog::rowOrder(entries, "installer-1", UnusedCatalog::Sort::largest), now,
                         benchSource());
        ms.push_back(bench::timedIteration(run, [&] {
            model.setEntries(UnusedCatalog::rowOrder(entries, "installer-12", UnusedCatalog::Sort::largest),
                             now, benchSource());
            benchmark::DoNotOptimize(model.count());
        }));
    }
    run.counters["entries"] = kEntries;
    run.counters["before"] = static_cast<double>(wide.size());
    run.counters["after"] = static_cast<double>(narrow.size());
    printRepetitionRow(
        "Unused rows, filter keystroke over 10,000 entries", ms, "ms", "<=16",
        fmt::format("{} rows to {}: filter, sort and the list's removals", wide.size(), narrow.size()));
}
BENCHMARK(BM_UnusedRowListFilterKeystroke)
    ->Iterations(alternatedPairs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Largest first to oldest first: every row stays and moves.
void BM_UnusedRowListReorder(benchmark::State& run) {
    const auto& entries = benchEntries();
    UnusedRowListModel model;
    const auto largest = UnusedCatalog::rowOrder(entries, "", UnusedCatalog::Sort::largest);
    std::vector<double> ms;
    for (auto _ : run) {
        model.setEntries(largest, now, benchSource());
        ms.push_back(bench::timedIteration(run, [&] {
            model.setEntries(UnusedCatalog::rowOrder(entries, "", UnusedCatalog::Sort::oldest), now,
                             benchSource());
            benchmark::DoNotOptimize(model.count());
        }));
    }
    run.counters["entries"] = kEntries;
    printRepetitionRow("Unused rows, re-order of 10,000 entries", ms, "ms", "<=16",
                       "largest first to oldest first: sort and the list's moves");
}
BENCHMARK(BM_UnusedRowListReorder)
    ->Iterations(alternatedPairs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
