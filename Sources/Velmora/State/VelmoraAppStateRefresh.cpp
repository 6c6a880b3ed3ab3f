// The application state's reloads after the index changed: the current
// scan's page data (five reads, applied in the order they end), the unused
// items with their scan-log lines, the refresh after a reclaim, and the
// start-up volume's free space now and 5 seconds after space was freed.
#include <memory>

#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Intelligence/AppRollupStore.hpp"
#include "Intelligence/DevCacheStore.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Platform/AppLog.hpp"
#include "Query/CategoryRollup.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

// A read's rows, or none when it failed: the failure goes to the log and the
// page shows no rows rather than another scan's.
template <class Rows>
Rows rowsOrNone(DetachedResult<Rows> rows, const char* what) {
    if (rows) return std::move(*rows);
    AppLog::error(std::string("Could not read ") + what + ": " + rows.error());
    return {};
}

}  // namespace

std::shared_ptr<UnusedRefreshing> VelmoraAppState::unusedSource() const {
    return environment_.unused ? environment_.unused : UnusedRefreshing::system(store_);
}

void VelmoraAppState::refreshAfterWorkflow(Done done) {
    if (!currentScanId_) {
        if (done) done();
        return;
    }
    const std::string scanId = *currentScanId_;
    setIsRefreshing(true);
    setRefreshingParts({RefreshPart::apps, RefreshPart::devCaches, RefreshPart::categories, RefreshPart::history});

    auto pending = std::make_shared<int>(5);
    auto finished = std::make_shared<Done>([this, done = std::move(done)] {
        setRefreshingParts({});
        setIsRefreshing(false);
        refreshVolume();
        loadUnused(done);
    });
    // A part's results, applied when this reload's scan is still the current
    // one: an older reload that ends late must not show its scan's rows.
    auto arrived = [this, scanId, pending, finished](std::optional<RefreshPart> part, auto apply) {
        if (currentScanId_ == scanId) apply();
        if (part) {
            auto parts = refreshingParts_;
            parts.erase(*part);
            setRefreshingParts(std::move(parts));
        }
        if (--*pending == 0) (*finished)();
    };
    auto* pool = environment_.pool;
    const auto store = store_;
    runDetached(
        pool, this, [store, scanId] { return AppRollupStore::appRollups(*store, scanId); },
        [this, arrived](DetachedResult<std::vector<AppRollup>> rows) {
            arrived(RefreshPart::apps,
                    [&] { setAppRollups(rowsOrNone(std::move(rows), "the applications of the scan")); });
        });
    runDetached(
        pool, this, [store, scanId] { return DevCacheStore::devCaches(*store, scanId); },
        [this, arrived](DetachedResult<std::vector<DevCacheRecord>> rows) {
            arrived(RefreshPart::devCaches,
                    [&] { setDevCaches(rowsOrNone(std::move(rows), "the developer caches of the scan")); });
        });
    runDetached(
        pool, this, [store, scanId] { return CategoryRollup::categoryRollup(*store, scanId); },
        [this, arrived](DetachedResult<std::vector<CategoryRollupRow>> rows) {
            arrived(RefreshPart::categories,
                    [&] { setCategoryRollup(rowsOrNone(std::move(rows), "the categories of the scan")); });
        });
    runDetached(
        pool, this, [store] { return SQLiteUndoLogStore(*store).recent(historyLimit); },
        [this, arrived](DetachedResult<std::vector<UndoLogEntry>> rows) {
            // The history belongs to no scan: it always applies.
            setHistory(rowsOrNone(std::move(rows), "the reclaim history"));
            arrived(RefreshPart::history, [] {});
        });
    runDetached(
        pool, this, [store, scanId] { return IncrementalScanStore::scanSkippedPaths(*store, scanId); },
        [this, arrived](DetachedResult<std::vector<std::string>> paths) {
            arrived(std::nullopt, [&] {
                setScanSkippedPaths(rowsOrNone(std::move(paths), "the folders the scan skipped"));
            });
        });
}

void VelmoraAppState::loadUnused(Done done) {
    if (!currentScanId_) {
        if (done) done();
        return;
    }
    const std::string scanId = *currentScanId_;
    runDetached(
        environment_.pool, this, [source = unusedSource(), scanId] { return source->load(scanId); },
        [this, scanId, done = std::move(done)](DetachedResult<UnusedRefreshing::Result> result) {
            if (!result) {
                AppLog::error("Could not read the unused items: " + result.error());
            } else if (currentScanId_ == scanId) {
                setUnusedItems(std::move(result->items));
                setUnusedRun(std::move(result->run));
            }
            if (done) done();
        });
}

void VelmoraAppState::refreshUnused(UnusedRefreshing::OnCollector onCollector, Done done) {
    if (!currentScanId_) {
        if (done) done();
        return;
    }
    const std::string scanId = *currentScanId_;
    setIsComputingUnused(true);
    unusedStop_ = std::stop_source();
    runDetached(
        environment_.pool, this,
        [source = unusedSource(), scanId, onCollector = std::move(onCollector),
         stop = unusedStop_.get_token()] { return source->refresh(scanId, onCollector, stop); },
        [this, scanId, done = std::move(done)](DetachedResult<UnusedRefreshing::Result> result) {
            if (!result) {
                // The items shown stay as they were.
                AppLog::error("Could not evaluate the unused items: " + result.error());
            } else if (currentScanId_ == scanId) {
                setUnusedItems(std::move(result->items));
                setUnusedRun(std::move(result->run));
            }
            setIsComputingUnused(false);
            setUnusedProgress(std::nullopt);
            if (done) done();
        });
}

void VelmoraAppState::refreshUnusedWithLog(Done done) {
    // Without collectors nothing is checked: the stored items reload and the
    // scan log says nothing about unused items.
    if (!unusedSource()->runsCollectors()) {
        refreshUnused({}, std::move(done));
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    appendLog(ScanLogLine::Kind::start, L10n::tr("Checking for unused items"));
    // Each collector's line is a queued call of its own, in the order they end.
    auto onCollector = [this](const UnusedEngine::CollectorReport& report) {
        QMetaObject::invokeMethod(
            this,
            [this, report] {
                const std::string candidates = L10n::group(
                    L10n::tr("{} candidates", report.candidates), report.candidates);
                appendLog(ScanLogLine::Kind::step,
                          L10n::tr("Unused, {}: {} ({})", report.name, candidates,
                                   ScanProgressFormat::duration(report.seconds)));
            },
            Qt::QueuedConnection);
    };
    refreshUnused(std::move(onCollector), [this, started, done = std::move(done)] {
        // Behind the collector lines already queued.
        QMetaObject::invokeMethod(
            this,
            [this, started, done] {
                std::int64_t bytes = 0;
                for (const auto& item : unusedItems_) {
                    if (item.countsTowardTotal()) bytes += item.allocSize;
                }
                const auto count = static_cast<std::int64_t>(unusedItems_.size());
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
                appendLog(ScanLogLine::Kind::finish,
                          L10n::group(L10n::tr("Found {} unused items, {} in {}", count,
                                               ScanProgressFormat::bytes(bytes),
                                               ScanProgressFormat::duration(took.count())),
                                      count));
                if (done) done();
            },
            Qt::QueuedConnection);
    });
}

void VelmoraAppState::reclaimChangedIndex(Done done) {
    setStorageMap(std::make_shared<StorageMapStore>());
    setTimeRange(std::make_shared<TimeRangeStore>());
    setIndexRevision(indexRevision_ + 1);
    refreshVolumeAfterFreeing();
    watch_->writeAgentStatus(std::chrono::seconds(6));
    refreshAfterWorkflow([this, done = std::move(done)]() mutable {
        watch_->rulesIndexChanged();
        refreshScansIndex([this, done = std::move(done)] {
            docker_->reclaimFinished();
            if (done) done();
        });
    });
}

void VelmoraAppState::refreshVolume() {
    if (environment_.startupVolume) {
        runDetached(
            environment_.pool, this, [read = environment_.startupVolume] { return read(); },
            [this](DetachedResult<std::optional<VolumeCapacity>> capacity) {
                // An unreadable capacity keeps the last one.
                if (!capacity) AppLog::error("Could not read the free space: " + capacity.error());
                if (capacity && *capacity) setVolume(std::move(*capacity));
            });
    }
    refreshMountedVolumes();
}

void VelmoraAppState::refreshVolumeAfterFreeing() {
    refreshVolume();
    volumeFollowUp_.reset();
    const auto followUp = [this] { refreshVolume(); };
    constexpr std::chrono::milliseconds delay(5000);
    // The handle belongs to the state: destroying the state cancels the call.
    volumeFollowUp_ = afterDelay(delay, followUp);
}

std::unique_ptr<DelayedCall> VelmoraAppState::afterDelay(std::chrono::milliseconds delay, std::function<void()> call) {
    return environment_.schedule ? environment_.schedule(delay, std::move(call))
                                 : DelayedCall::timer(this, delay, std::move(call));
}

}  // namespace velmora
