// The application state's reloads after the index changed: the current
// scan's page data (five reads, applied in the order they end, then the
// unused items), the history alone, the refresh after a reclaim, and the
// start-up volume's free space now and 5 seconds after space was freed.
#include <memory>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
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

// The reclaim history read anew on the pool and set on the state (none when
// the read fails); `done` runs after.
void readHistory(VelmoraAppState& state, QThreadPool* pool, std::shared_ptr<IndexStore> store,
                 VelmoraAppState::Done done) {
    runDetached(
        pool, &state,
        [store = std::move(store)] { return SQLiteUndoLogStore(*store).recent(VelmoraAppState::historyLimit); },
        [&state, done = std::move(done)](DetachedResult<std::vector<UndoLogEntry>> rows) {
            state.setHistory(rowsOrNone(std::move(rows), "the reclaim history"));
            if (done) done();
        });
}

}  // namespace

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
    // The history belongs to no scan: it always applies.
    readHistory(*this, pool, store, [arrived] { arrived(RefreshPart::history, [] {}); });
    runDetached(
        pool, this, [store, scanId] { return IncrementalScanStore::scanSkippedPaths(*store, scanId); },
        [this, arrived](DetachedResult<std::vector<std::string>> paths) {
            arrived(std::nullopt, [&] {
                setScanSkippedPaths(rowsOrNone(std::move(paths), "the folders the scan skipped"));
            });
        });
}

void VelmoraAppState::reloadHistoryOnly() {
    readHistory(*this, environment_.pool, store_, {});
}

void VelmoraAppState::reclaimChangedIndex(Done done) {
    setStorageMap(std::make_shared<StorageMapStore>());
    setTimeRange(std::make_shared<TimeRangeStore>());
    setIndexRevision(indexRevision_ + 1);
    refreshVolumeAfterFreeing();
    watch_->writeAgentStatus(std::chrono::seconds(6));
    refreshAfterWorkflow([this, done = std::move(done)]() mutable {
        watch_->rulesIndexChanged();
        refreshScansIndex(
            [this, done = std::move(done)]() mutable { docker_->reclaimFinished(*this, std::move(done)); });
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
