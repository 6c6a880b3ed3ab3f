// The Unused section's two reads that build a catalog from every loaded
// item: the application state's reclaimable total (read by the sidebar badge,
// the overview and the tray on every change, and caching nothing) and the
// browser model's rebuild (catalog, pruned selection, summary), over 100,000
// items in every kind group, a tenth of them selected. Nothing outside
// Velmora builds this catalog, so there is no peer to run beside it: each
// prints a row of Benchmarks/run-all.sh with the median of its repetitions
// (VELMORA_BENCH_PAIRS, 5 by default) against an absolute target. The total
// is read on the GUI thread on every change, so it must fit a frame at 60 Hz
// (16 ms); the rebuild runs there once the items or the protection list
// change, and must stay under the tenth of a second a reaction may take
// without being seen to wait (100 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QThreadPool>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "BenchTimer.hpp"
#include "BenchmarkMain.hpp"
#include "Features/Unused/UnusedBrowserModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedRunSummary.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace {

using namespace velmora;

constexpr std::int64_t kItems = 100'000;

std::vector<UnusedItem> benchItems() {
    static const std::vector<UnusedItem> items = [] {
        const std::array<UnusedKind, 7> kinds{
            UnusedKind::neverOpenedDownload,     UnusedKind::staleDocument,
            UnusedKind::unlaunchedApp,           UnusedKind::oldIOSBackup,
            UnusedKind::unreferencedDockerImage, UnusedKind::inactiveProjectBuild,
            UnusedKind::oldSimulatorDevice};
        std::vector<UnusedItem> made;
        made.reserve(kItems);
        for (std::int64_t i = 0; i < kItems; ++i) {
            UnusedItem item;
            item.kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
            item.path = fmt::format("/home/bench/area{}/item-{}", i % 100, i);
            item.title = fmt::format("item-{}", i);
            item.allocSize = 4096 + (i * 7919) % 1'000'000;
            item.confidence = i % 3 == 0 ? UnusedConfidence::medium : UnusedConfidence::high;
            item.safety = i % 50 == 0 ? ReclaimSafety::destructive : ReclaimSafety::confirm;
            item.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt,
                             "Not opened", "Desktop search", true, std::nullopt}};
            item.suggestedAction = UnusedAction::trash(item.path);
            made.push_back(std::move(item));
        }
        return made;
    }();
    return items;
}

void BM_UnusedReclaimableBytes(benchmark::State& run) {
    QThreadPool pool;
    auto store = std::make_shared<IndexStore>(bench::benchFolder("unused-browser") / "index.sqlite");
    AppStateEnvironment environment{
        UserDefaults(bench::benchFolder("unused-browser") / "defaults.json"), "/home/bench", &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    VelmoraAppState state(store, std::move(environment));
    state.setUnusedItems(benchItems());
    UnusedRunSummary summary;
    summary.scanId = "bench";
    state.setUnusedRun(summary);
    state.setCurrentScanId(std::string("bench"));
    std::vector<double> ms;
    for (auto _ : run) {
        ms.push_back(
            bench::timedIteration(run, [&] { benchmark::DoNotOptimize(state.unusedReclaimableBytes()); }));
    }
    run.counters["items"] = static_cast<double>(kItems);
    run.counters["reclaimable"] = static_cast<double>(state.unusedReclaimableBytes());
    printRepetitionRow("Unused reclaimable total, 100,000 items", ms, "ms", "<=16",
                       "read on the GUI thread on every change: one frame at 60 Hz");
}
BENCHMARK(BM_UnusedReclaimableBytes)
    ->Iterations(alternatedPairs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The rebuild the Unused page makes once the application state holds a new
// list of items: from the state's shared list, while the catalog on show
// still holds the list before it, which that rebuild frees. Each repetition
// gets a list of its own, copied before the clock starts.
void BM_UnusedBrowserRebuild(benchmark::State& run) {
    const auto& items = benchItems();
    UnusedBrowserModel model;
    model.rebuild(std::make_shared<const std::vector<UnusedItem>>(items), std::nullopt);
    std::set<std::string> chosen;
    std::int64_t i = 0;
    for (const auto& group : model.catalog().groups) {
        for (const auto& entry : group.entries) {
            if (i++ % 10 == 0) chosen.insert(entry.id);
        }
    }
    model.setSelection(UnusedSelection(chosen));
    std::vector<double> ms;
    for (auto _ : run) {
        auto fresh = std::make_shared<const std::vector<UnusedItem>>(items);
        ms.push_back(bench::timedIteration(run, [&] {
            model.rebuild(std::exchange(fresh, nullptr), std::nullopt);
            benchmark::DoNotOptimize(model.summary());
        }));
    }
    run.counters["selected"] = static_cast<double>(model.summary().count);
    printRepetitionRow("Unused browser rebuild, 100,000 items, a tenth selected", ms, "ms", "<=100",
                       "catalog, pruned selection and summary on the GUI thread after a change of the items");
}
BENCHMARK(BM_UnusedBrowserRebuild)
    ->Iterations(alternatedPairs())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::runBenchmarksIn<QCoreApplication>(argc, argv);
}
