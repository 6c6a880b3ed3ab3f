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
#include "Query/CategoryRollup.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

// A read that answers an empty list when it fails.
template <class Read>
auto orEmpty(Read read) {
    return [read = std::move(read)]() -> decltype(read()) {
        try {
            return read();
        } catch (const std::exception&) {
            return {};
        }
    };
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
    runDetached(pool, this, orEmpty([store, scanId] { return AppRollupStore::appRollups(*store, scanId); }),
                [this, arrived](std::vector<AppRollup> rows) {
                    arrived(RefreshPart::apps, [&] { setAppRollups(std::move(rows)); });
                });
    runDetached(pool, this, orEmpty([store, scanId] { return DevCacheStore::devCaches(*store, scanId); }),
                [this, arrived](std::vector<DevCacheRecord> rows) {
                    arrived(RefreshPart::devCaches, [&] { setDevCaches(std::move(rows)); });
                });
    runDetached(pool, this, orEmpty([store, scanId] { return CategoryRollup::categoryRollup(*store, scanId); }),
                [this, arrived](std::vector<CategoryRollupRow> rows) {
                    arrived(RefreshPart::categories, [&] { setCategoryRollup(std::move(rows)); });
                });
    runDetached(pool, this, orEmpty([store] { return SQLiteUndoLogStore(*store).recent(historyLimit); }),
                [this, arrived](std::vector<UndoLogEntry> rows) {
                    // The history belongs to no scan: it always applies.
                    setHistory(std::move(rows));
                    arrived(RefreshPart::history, [] {});
                });
    runDetached(pool, this,
                orEmpty([store, scanId] { return IncrementalScanStore::scanSkippedPaths(*store, scanId); }),
                [this, arrived](std::vector<std::string> paths) {
                    arrived(std::nullopt, [&] { setScanSkippedPaths(std::move(paths)); });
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
        [this, scanId, done = std::move(done)](UnusedRefreshing::Result result) {
            if (currentScanId_ == scanId) {
                setUnusedItems(std::move(result.items));
                setUnusedRun(std::move(result.run));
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
        [source = unusedSource(), scanId, onCollector = std::move(onCollector), stop = unusedStop_.get_token()] {
            try {
                return source->refresh(scanId, onCollector, stop);
            } catch (const std::exception&) {
                return UnusedRefreshing::Result{};
            }
        },
        [this, scanId, done = std::move(done)](UnusedRefreshing::Result result) {
            if (currentScanId_ == scanId) {
                setUnusedItems(std::move(result.items));
                setUnusedRun(std::move(result.run));
            }
            setIsComputingUnused(false);
            setUnusedProgress(std::nullopt);
            if (done) done();
        });
}

void VelmoraAppState::refreshUnusedWithLog(Done done) {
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
            [this](std::optional<VolumeCapacity> capacity) {
                // An unreadable capacity keeps the last one.
                if (capacity) setVolume(std::move(capacity));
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
