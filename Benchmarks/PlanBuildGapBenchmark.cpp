// A 10,000-item reclaim plan built the pages' way, over the query
// benchmarks' generated index of 1,000,000 records (and a second scan of as
// many beside it): the Storage Map's preview of a developer cache of 10,000
// members (built on the worker pool, then opened in the review sheet) and
// the Unused page's review of 10,000 picked items, each watched by a 1 ms
// timer on the main thread's event loop (one that sleeps between turns, as
// the application's loop does) for the longest gap between two turns. Each
// page run is alternated with the bare build of the same plan called on the
// main thread, whose time is the gap the page would leave if it built there.
// Each page runs with an empty protection list and again with one protected
// folder that covers none of the plan's items, so that every item is judged.
// Target: the longest gap under 16 ms (one frame). Exits 0 when a target is
// missed; throws (non-zero) when a page's plan is not the one expected. Run
// in a Release build: PlanBuildGapBenchmark (VELMORA_BENCH_PAIRS pairs, 5 by
// default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QGuiApplication>
#include <QThreadPool>
#include <QTimer>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "BenchmarkMain.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/StorageMap/StorageMapController.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/DevCacheMember.hpp"
#include "QueryBenchLayout.hpp"
#include "State/ActiveSheet.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedReport.hpp"
#include "Unused/UnusedSelection.hpp"
#include "Unused/UnusedStore.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

constexpr std::size_t planItems = 10'000;
// A folder of the generated scan; the developer cache lies there.
const std::string cacheFolder = QueryBenchLayout::home + "/s1m/s250k";
// The protected folder of the runs with a protection list: none of the
// plan's items lies in it or holds it.
const std::string protectedFolder = QueryBenchLayout::home + "/Documents/kept";

double millisecondsSince(Clock::time_point started) {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// Turns the main thread's event loop until `ready` holds (a slow timer keeps
// it turning); throws after `limit`.
void waitFor(const std::function<bool()>& ready, const std::string& what,
             std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto started = Clock::now();
    bool said = false;
    QTimer wake;
    wake.start(50);
    while (!ready()) {
        if (Clock::now() > started + limit)
            throw std::runtime_error(fmt::format("timed out after {} s waiting for {}", limit.count(), what));
        if (!said && Clock::now() > started + std::chrono::seconds(30)) {
            std::fprintf(stderr, "still waiting for %s\n", what.c_str());
            said = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// Starts the work on a turn of an event loop watched by a 1 ms timer and
// turns it until the work calls its `finish`: the longest gap between two
// turns (the work's own first and last turns included). Throws when the work
// has not finished within a minute.
double longestGapOf(const std::function<void(std::function<void()> finish)>& work) {
    QEventLoop loop;
    QTimer turns;
    turns.setInterval(1);
    turns.setTimerType(Qt::PreciseTimer);
    double longest = 0;
    auto last = Clock::now();
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, millisecondsSince(last));
        last = Clock::now();
    });
    turns.start();
    bool finished = false;
    QTimer::singleShot(0, &loop, [&] {
        work([&] {
            finished = true;
            loop.quit();
        });
    });
    QTimer::singleShot(std::chrono::minutes(1), &loop, [&] { loop.quit(); });
    loop.exec();
    if (!finished) throw std::runtime_error("the page's plan did not arrive within a minute");
    longest = std::max(longest, millisecondsSince(last));
    turns.stop();
    return longest;
}

void expectItems(std::size_t items, const std::string& what) {
    if (items != planItems)
        throw std::runtime_error(fmt::format("{} held {} items, not {}", what, items, planItems));
}

// The sheet must show every planned item; else it says what it shows instead.
void expectSheet(const VelmoraAppState& state, const std::string& what) {
    const auto& sheet = state.activeSheet();
    const auto* shown = sheet ? std::get_if<ActiveSheet::Plan>(&sheet->value) : nullptr;
    if (shown == nullptr) throw std::runtime_error(what + " did not open");
    const auto& plan = shown->plan;
    if (plan.items.size() == planItems) return;
    std::string why;
    if (!plan.protectedItems.empty())
        why += fmt::format(" ({} withheld, the first {}: {})", plan.protectedItems.size(),
                           plan.protectedItems.front().item.path, plan.protectedItems.front().reason);
    if (!plan.neverReclaimed.empty())
        why += fmt::format(" ({} never reclaimed, the first {}: {})", plan.neverReclaimed.size(),
                           plan.neverReclaimed.front().path, plan.neverReclaimed.front().message);
    if (!plan.alreadyGone.empty()) why += fmt::format(" ({} already gone)", plan.alreadyGone.size());
    throw std::runtime_error(
        fmt::format("{} held {} items, not {}{}", what, plan.items.size(), planItems, why));
}

// A plan built off the pages must hold every planned item: else the pages
// would never show it (the Storage Map offers no preview of a plan without
// items), so this says why before any wait on them.
void expectPlan(const std::optional<ReclaimPlan>& plan, const std::string& what) {
    if (!plan) throw std::runtime_error(what + " came out empty");
    if (plan->items.size() == planItems) return;
    std::string why;
    if (!plan->neverReclaimed.empty())
        why = fmt::format(" ({} never reclaimed, the first {}: {})", plan->neverReclaimed.size(),
                          plan->neverReclaimed.front().path, plan->neverReclaimed.front().message);
    throw std::runtime_error(
        fmt::format("{} held {} items, not {}{}", what, plan->items.size(), planItems, why));
}

// Adds to the generated index a developer cache of `planItems` members in
// the cache folder and as many unused downloads (real files in `live`, as the
// Unused page lists only those that are there).
void addPlannedRows(IndexStore& store, const std::filesystem::path& live) {
    DevCacheRecord cache;
    cache.scanId = QueryBenchLayout::bigScan;
    cache.detectorName = "npm";
    cache.path = cacheFolder;
    cache.safety = "confirm";
    cache.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    auto members = nlohmann::json::array();
    for (std::size_t i = 0; i < planItems; ++i)
        members.push_back(DevCacheMember{fmt::format("{}/cache-{}", cacheFolder, i), 4096}.toJSON());
    cache.membersJSON = members.dump();
    cache.sizeBytes = static_cast<std::int64_t>(planItems) * 4096;
    DevCacheStore::write(store, cache);

    std::filesystem::create_directories(live);
    UnusedReport report;
    report.summary.scanId = QueryBenchLayout::bigScan;
    report.summary.computedAt = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < planItems; ++i) {
        UnusedItem item;
        item.kind = UnusedKind::neverOpenedDownload;
        item.path = (live / fmt::format("download-{}.zip", i)).string();
        std::ofstream(item.path) << "x";
        item.title = fmt::format("download-{}.zip", i);
        item.allocSize = 4096;
        item.confidence = UnusedConfidence::high;
        item.safety = ReclaimSafety::confirm;
        item.suggestedAction = UnusedAction::trash(item.path);
        report.summary.totalBytes += item.allocSize;
        report.items.push_back(std::move(item));
    }
    report.summary.itemCount = static_cast<std::int64_t>(report.items.size());
    UnusedStore::writeUnusedReport(store, report);
}

// The application state on the index with the big scan open, the Storage
// Map on the developer cache's folder and the Unused page with every item
// picked.
struct Pages {
    QThreadPool pool;
    std::unique_ptr<VelmoraAppState> state;
    StorageMapController map;
    UnusedPageModel unused;

    Pages() {
        auto& index = QueryBenchLayout::index(1);
        const auto folder = bench::benchFolder("plan-build");
        addPlannedRows(*index.store, folder / "live");
        AppStateEnvironment environment{
            UserDefaults(folder / "defaults.json"), QueryBenchLayout::home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index.store, std::move(environment));
        bool loaded = false;
        state->loadScan(QueryBenchLayout::bigScan, [&] { loaded = true; });
        waitFor([&] { return loaded; }, "the scan", std::chrono::minutes(10));
        if (!state->devCache(cacheFolder)) throw std::runtime_error("the developer cache did not load");
        expectItems(state->unusedItems().size(), "the unused items");

        expectPlan(mapPlan(), "the developer cache's plan");
        expectPlan(unusedPlanOf(state->unusedItems()), "the unused items' plan");

        map.setAppState(state.get());
        waitFor([&] { return map.hasTree() && !map.loading(); }, "the storage map");
        map.drillTo(cacheFolder);
        waitFor([&] { return map.treePath() == QString::fromStdString(cacheFolder) && !map.loading(); },
                "the developer cache's folder");
        waitFor([&] { return map.previewPlan().has_value(); }, "the storage map's first preview");

        unused.setAppState(state.get());
        waitFor(
            [&] { return unused.browser().catalog().itemCount() == static_cast<std::int64_t>(planItems); },
            "the unused catalog");
        const auto ids = UnusedSelection::highConfidenceIDs(unused.browser().catalog());
        unused.browser().setSelection(UnusedSelection(std::set<std::string>(ids.begin(), ids.end())));
        expectItems(unused.browser().selection().planPaths(unused.browser().catalog()).size(),
                    "the unused selection's paths");
    }

    ~Pages() { pool.waitForDone(); }

    // Protects the folder, or lists nothing, and waits for the pages to
    // follow the list (the catalog is rebuilt, the preview built again).
    void protect(bool on) {
        auto& protection = state->protection();
        if (on == !protection.list().protected_.empty()) return;
        if (on) {
            protection.add({protectedFolder}, ProtectionKind::protected_);
        } else {
            protection.remove(protectedFolder, ProtectionKind::protected_);
        }
        if (on == protection.list().protected_.empty())
            throw std::runtime_error("the protection list did not change");
        waitFor([&] { return map.previewPlan().has_value(); }, "the storage map's preview");
        expectItems(unused.browser().selection().planPaths(unused.browser().catalog()).size(),
                    "the unused selection's paths");
    }

    // The Storage Map's preview rebuilt, then opened in the sheet.
    double mapRun() {
        state->setActiveSheet(std::nullopt);
        std::size_t previewed = 0;
        const double gap = longestGapOf([&](std::function<void()> finish) {
            auto landed = std::make_shared<QMetaObject::Connection>();
            *landed =
                QObject::connect(&map, &StorageMapController::previewChanged, &map, [&, landed, finish] {
                    if (!map.previewPlan()) return;
                    QObject::disconnect(*landed);
                    previewed = map.previewPlan()->items.size();
                    // The user's click on the preview, a turn later.
                    QTimer::singleShot(0, &map, [&, finish] {
                        map.presentPreview();
                        finish();
                    });
                });
            map.refreshPreviewPlan();
        });
        expectItems(previewed, "the storage map's preview");
        expectSheet(*state, "the storage map's sheet");
        return gap;
    }

    // The Unused page's review, until its sheet opens.
    double unusedRun() {
        state->setActiveSheet(std::nullopt);
        const double gap = longestGapOf([&](std::function<void()> finish) {
            auto opened = std::make_shared<QMetaObject::Connection>();
            *opened = QObject::connect(state.get(), &VelmoraAppState::activeSheetChanged, &unused,
                                       [&, opened, finish] {
                                           if (!state->activeSheet()) return;
                                           QObject::disconnect(*opened);
                                           finish();
                                       });
            unused.review();
        });
        expectSheet(*state, "the unused page's sheet");
        return gap;
    }

    std::optional<ReclaimPlan> mapPlan() const {
        const auto node = state->devCache(cacheFolder);
        return PlanReviews::builder(*state).planForNodePath(cacheFolder, node ? node->sizeBytes : 0);
    }

    std::optional<ReclaimPlan> unusedPlanOf(const std::vector<UnusedItem>& items) const {
        std::vector<std::string> paths;
        for (const auto& item : items) paths.push_back(item.path);
        return PlanReviews::builder(*state).planForUnusedPaths(paths);
    }

    std::size_t bareMap() const {
        const auto plan = mapPlan();
        return plan ? plan->items.size() : 0;
    }

    std::size_t bareUnused() {
        const auto paths = unused.browser().selection().planPaths(unused.browser().catalog());
        const auto plan = PlanReviews::builder(*state).planForUnusedPaths(paths);
        return plan ? plan->items.size() : 0;
    }
};

Pages& pages() {
    static Pages shared;
    return shared;
}

void planBuild(benchmark::State& run, bool storageMap, bool protecting) {
    auto& all = pages();
    all.protect(protecting);
    const auto page = [&] { return storageMap ? all.mapRun() : all.unusedRun(); };
    const auto bare = [&] { return storageMap ? all.bareMap() : all.bareUnused(); };
    page();  // warm the index's pages for both sides
    double longestGapMs = 0;
    std::vector<double> pageMs;
    std::vector<double> bareMs;
    for (auto _ : run) {
        for (int i = 0; i < alternatedPairs(); ++i) {
            auto started = Clock::now();
            const double gap = page();
            pageMs.push_back(millisecondsSince(started));
            longestGapMs = std::max(longestGapMs, gap);
            started = Clock::now();
            expectItems(bare(), "the bare plan");
            bareMs.push_back(millisecondsSince(started));
            fmt::print("pair {}: page {:.1f} ms (longest event-loop gap {:.1f} ms), bare build {:.1f} ms\n",
                       i + 1, pageMs.back(), gap, bareMs.back());
        }
    }
    run.counters["longest_gap_ms"] = longestGapMs;
    run.counters["page_ms"] = benchMedian(pageMs);
    run.counters["bare_ms"] = benchMedian(bareMs);
    printBenchRow(
        fmt::format("{} plan of {} items{}, longest event-loop gap (1M records)",
                    storageMap ? "storage map" : "unused page", planItems,
                    protecting ? " with a protected folder" : ""),
        longestGapMs, std::nullopt, "ms", "<=16", static_cast<int>(pageMs.size()),
        fmt::format("the page's run {:.1f} ms, the bare build on the main thread {:.1f} ms (medians)",
                    benchMedian(pageMs), benchMedian(bareMs)));
}

}  // namespace

BENCHMARK_CAPTURE(planBuild, storage_map, true, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planBuild, unused_page, false, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planBuild, storage_map_protected, true, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planBuild, unused_page_protected, false, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The plan builder judges paths against the process's home folder, as the
    // application does: the generated scan lies in the layout's home, which
    // would otherwise be another user's, whose every path is never reclaimed.
    ::setenv("HOME", QueryBenchLayout::home.c_str(), 1);
    return velmora::bench::runBenchmarksIn<QGuiApplication>(argc, argv);
}
