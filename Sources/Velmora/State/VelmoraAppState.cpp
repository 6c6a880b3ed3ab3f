// The application state: its fields, its initialiser and the scan list.
#include "State/VelmoraAppState.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "BuildVersion.hpp"
#include "DiskWatch/SystemVolumeReader.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/NotificationCenter.hpp"
#include "Platform/PowerSource.hpp"
#include "Platform/QtPath.hpp"
#include "State/Detached.hpp"
#include "State/DriveMonitor.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "State/IndexMaintenanceModel.hpp"
#include "State/ProtectionModel.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

// g++ 12 reports moves of a std::variant holding ScanWorkflowProgress as
// reading an uninitialised member (a known false positive of -Wmaybe-uninitialized).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

// Builds the environment for the real system. Watch services not set here, such as the clock, the
// timer and the worker pool, are filled in later by VelmoraAppState::watchServices().
AppStateEnvironment AppStateEnvironment::system(QThreadPool* pool) {
    const std::string home = HomeFolder::path();
    // The volume holding the home folder, named as every view names it.
    AppStateEnvironment environment{UserDefaults::standard(), home, pool,
                                    [home] { return VolumeCapacity::startupVolume(home); }};
    environment.volumes = std::make_shared<LiveMountedVolumes>();
    environment.watchMounts = true;
    auto& watch = environment.watchServices;
    watch.reader = std::make_shared<SystemVolumeReader>();
    watch.wake = WakeSignal::system();
    watch.notifications = NotificationCenter::system();
    watch.power = PowerSource::system();
    watch.buildVersion = std::string(BuildVersion::text);
    return environment;
}

// Completes a copy of the configured services, leaving environment_ untouched. Only empty members
// get a fallback, so a clock, timer or log supplied with the environment takes precedence.
DiskWatchServices VelmoraAppState::watchServices() {
    auto services = environment_.watchServices;
    if (!services.defaults) services.defaults = environment_.defaults;
    if (!services.now)
        services.now = [] {
            // The cast drops whatever is finer than a microsecond: 1.2345678 s becomes 1.234567 s.
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        };
    if (!services.schedule) {
        // This fallback captures the state itself, so the services must not schedule anything once
        // the state is destroyed.
        services.schedule = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return afterDelay(delay, std::move(call));
        };
    }
    if (services.pool == nullptr) services.pool = environment_.pool;
    if (services.home.empty()) services.home = environment_.home;
    if (!services.log) services.log = [](const std::string& line) { AppLog::error(line); };
    if (!services.noticeLog) services.noticeLog = [](const std::string& line) { AppLog::info(line); };
    return services;
}

// The store must not be null, as it is dereferenced at once. Each optional factory in the
// environment has a fallback: the system workspace for launches, and idle objects for the disk
// watch and the Docker panel.
VelmoraAppState::VelmoraAppState(std::shared_ptr<IndexStore> store, AppStateEnvironment environment,
                                 QObject* parent)
    : QObject(parent), store_(std::move(store)), environment_(std::move(environment)) {
    // Its reads belong on the worker pool (debug and test builds refuse them here).
    GuiThreadReadCheck::watch(*store_);
    // Fields in declaration order; the volume is read here, synchronously.
    liveScan_ = new LiveScanProgress(this);
    launchRecorder_ = std::make_unique<AppLaunchRecorder>(
        store_, environment_.workspace ? environment_.workspace : AppWorkspace::system());
    // Assigned directly instead of through setVolume(), so no signal is sent; nothing can be
    // connected to this object while it is being constructed.
    if (environment_.startupVolume) volume_ = environment_.startupVolume();
    watch_ = environment_.makeWatch ? environment_.makeWatch(store_, watchServices()) : DiskWatching::idle();
    indexMaintenance_ = new IndexMaintenanceModel(IndexMaintaining::over(store_), environment_.pool, {}, this);
    protection_ = new ProtectionModel(ProtectionStore(*store_), this, environment_.home);
    launchRecorder_->start();
    driveMonitor_ = std::make_unique<DriveMonitor>(*this, environment_.watchMounts);
    // Last: the panel's model may read the state it is made for.
    docker_ = environment_.makeDocker ? environment_.makeDocker(*this) : DockerReclaimWatching::idle();
}

VelmoraAppState::~VelmoraAppState() {
    // No worker may write through the state or the index once they go.
    scanStop_.request_stop();
    // Both stops are requested before the join; otherwise the destructor would sit through the
    // rest of a running scan instead of letting it end early.
    unusedStop_.request_stop();
    // A thread that was never started or was already joined is not joinable, and calling join() on
    // it would throw.
    if (scanWorker_.joinable()) scanWorker_.join();
    GuiThreadReadCheck::forget(*store_);
}

// Generates a setter that ignores an equal value, so a refresh that reads the same data again
// notifies nobody. The member is written before the signal goes out, so directly connected slots
// already read the new value.
#define VELMORA_OBSERVED_SETTER(Setter, Type, member, signal) \
    void VelmoraAppState::Setter(Type value) {                \
        if (value == member) return;                          \
        member = std::move(value);                            \
        Q_EMIT signal();                                      \
    }

VELMORA_OBSERVED_SETTER(setCurrentScanId, std::optional<std::string>, currentScanId_, currentScanIdChanged)
VELMORA_OBSERVED_SETTER(setWorkflow, WorkflowState, workflow_, workflowChanged)
VELMORA_OBSERVED_SETTER(setSelectedTab, Tab, selectedTab_, selectedTabChanged)
VELMORA_OBSERVED_SETTER(setScans, std::vector<ScanSummary>, scans_, scansChanged)
VELMORA_OBSERVED_SETTER(setIsLoadingScans, bool, isLoadingScans_, isLoadingScansChanged)
VELMORA_OBSERVED_SETTER(setAppRollups, std::vector<AppRollup>, appRollups_, appRollupsChanged)
void VelmoraAppState::setDevCaches(std::vector<DevCacheRecord> value) {
    // Written out instead of generated because the revision has to grow with each real change, and
    // before the signal, so that a slot comparing revisions sees the new number.
    if (value == devCaches_) return;
    devCaches_ = std::move(value);
    ++devCachesRevision_;
    Q_EMIT devCachesChanged();
}
VELMORA_OBSERVED_SETTER(setHistory, std::vector<UndoLogEntry>, history_, historyChanged)
const ScanSummary* VelmoraAppState::scan(const std::string& id) const {
    const auto found =
        std::find_if(scans_.begin(), scans_.end(), [&](const ScanSummary& scan) { return scan.scanId == id; });
    // The pointer leads into scans_ and dangles once setScans() replaces the list. Copy what is
    // needed before anything that may reload it.
    return found == scans_.end() ? nullptr : &*found;
}

const ScanSummary* VelmoraAppState::currentScan() const {
    // Null has two meanings here: no scan is open, or the open scan's id is not in the loaded
    // list, as can happen while the list is still being read.
    return currentScanId_ ? scan(*currentScanId_) : nullptr;
}

VELMORA_OBSERVED_SETTER(setCategoryRollup, std::vector<CategoryRollupRow>, categoryRollup_,
                        categoryRollupChanged)
void VelmoraAppState::setUnusedItems(std::vector<UnusedItem> value) {
    // Compares the items themselves, not the pointers. A change installs a new vector instead of
    // editing the old one, so whoever still holds the earlier shared pointer keeps an unchanged
    // list.
    if (value == *unusedItems_) return;
    unusedItems_ = std::make_shared<const std::vector<UnusedItem>>(std::move(value));
    ++unusedItemsRevision_;
    Q_EMIT unusedItemsChanged();
}
VELMORA_OBSERVED_SETTER(setUnusedRun, std::optional<UnusedRunSummary>, unusedRun_, unusedRunChanged)
VELMORA_OBSERVED_SETTER(setIsComputingUnused, bool, isComputingUnused_, isComputingUnusedChanged)
VELMORA_OBSERVED_SETTER(setUnusedProgress, std::optional<double>, unusedProgress_, unusedProgressChanged)
VELMORA_OBSERVED_SETTER(setVolume, std::optional<VolumeCapacity>, volume_, volumeChanged)
VELMORA_OBSERVED_SETTER(setMountedVolumes, std::vector<MountedVolume>, mountedVolumes_, mountedVolumesChanged)
VELMORA_OBSERVED_SETTER(setScanningDrive, std::optional<MountedVolume>, scanningDrive_, scanningDriveChanged)
// Shared pointers compare by the object they point to: identity, not contents.
VELMORA_OBSERVED_SETTER(setStorageMap, std::shared_ptr<StorageMapStore>, storageMap_, storageMapChanged)
VELMORA_OBSERVED_SETTER(setTimeRange, std::shared_ptr<TimeRangeStore>, timeRange_, timeRangeChanged)
VELMORA_OBSERVED_SETTER(setIndexRevision, std::int64_t, indexRevision_, indexRevisionChanged)
VELMORA_OBSERVED_SETTER(setIsRefreshing, bool, isRefreshing_, isRefreshingChanged)
VELMORA_OBSERVED_SETTER(setRefreshingParts, std::set<RefreshPart>, refreshingParts_, refreshingPartsChanged)
VELMORA_OBSERVED_SETTER(setScanSkippedPaths, std::vector<std::string>, scanSkippedPaths_,
                        scanSkippedPathsChanged)
VELMORA_OBSERVED_SETTER(setPendingGrowthEventId, std::optional<std::int64_t>, pendingGrowthEventId_,
                        pendingGrowthEventIdChanged)

#undef VELMORA_OBSERVED_SETTER

void VelmoraAppState::setActiveSheet(std::optional<ActiveSheet> value) {
    // A sheet has no equality: every write notifies.
    activeSheet_ = std::move(value);
    Q_EMIT activeSheetChanged();
}

void VelmoraAppState::refreshScansIndex(Done done) {
    // Reads may overlap and end in any order: only the newest one's list is
    // applied, and the loading flag and every waiting caller wait for it.
    const auto generation = ++scansLoadGeneration_;
    // The callback joins a shared queue instead of travelling with its own read. If reads 1 and 2
    // overlap, both callbacks run when read 2 is applied, whichever read ends first.
    if (done) scansLoadWaiters_.push_back(std::move(done));
    setIsLoadingScans(true);
    runDetached(
        environment_.pool, this, [store = store_] { return ScanSummaryStore::allScans(*store); },
        [this, generation](DetachedResult<std::vector<ScanSummary>> scans) {
            // With reads 1 and 2 under way the counter is 2, so the answer of read 1 is dropped
            // here without touching the list, the flag or the waiters.
            if (generation != scansLoadGeneration_) return;
            // An unreadable list shows no scans, and says why in the log.
            if (!scans) AppLog::error("Could not read the list of scans: " + scans.error());
            setScans(std::move(scans).valueOr({}));
            // The list and the flag are settled before the waiters run, because callers such as
            // restoreFromDefault() go on to use scans_ directly.
            setIsLoadingScans(false);
            // Emptied before the calls: a waiter may start another refresh, which would append to
            // the vector being looped over. Its callback then waits for that new read.
            auto waiters = std::exchange(scansLoadWaiters_, {});
            for (auto& waiter : waiters) waiter();
        });
}

// Chooses from the scans listed at the moment of the call, so callers that need a current list
// refresh it first. The callback gets none both when nothing suits and when the read fails; it is
// called unchecked and must not be empty.
void VelmoraAppState::defaultScanId(std::function<void(std::optional<std::string>)> then) {
    // The worker gets its own copies of the list and the home path, since scans_ may be replaced
    // while it runs.
    runDetached(
        environment_.pool, this,
        [store = store_, scans = scans_, home = environment_.home]() -> std::optional<std::string> {
            const auto chosen = DefaultScan::defaultScan(*store, scans, {}, home);
            if (chosen) return chosen->scanId;
            return std::nullopt;
        },
        [then = std::move(then)](DetachedResult<std::optional<std::string>> chosen) {
            // Without a readable index no scan is chosen.
            if (!chosen) AppLog::error("Could not choose the scan to show: " + chosen.error());
            then(std::move(chosen).valueOr(std::nullopt));
        });
}

// None removes the key, so the next restoreLastScan() finds no id and goes to the default scan.
void VelmoraAppState::storeLastScanId(const std::optional<std::string>& scanId) {
    try {
        if (scanId) {
            environment_.defaults.set(lastScanIdKey, *scanId);
        } else {
            environment_.defaults.remove(lastScanIdKey);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // The defaults file cannot be written: the scan still opens, only the
        // next launch will not find it remembered.
    }
}

// Opens a scan by id without checking that it exists; restoreLastScan() does that check before
// coming here. The id is set first, so it is already the current one when the refresh starts.
void VelmoraAppState::loadScan(const std::string& scanId, Done done) {
    setCurrentScanId(scanId);
    setWorkflow(WorkflowState::idle());
    storeLastScanId(scanId);
    refreshAfterWorkflow(std::move(done));
}

// Reopens the remembered scan if the index still has it, and otherwise falls back to the default.
// `done` is handed along each path, so it runs once at the end of whichever was taken.
void VelmoraAppState::restoreLastScan(Done done) {
    std::optional<std::string> lastId;
    // A stored value of another type counts as no value; get<std::string>() would throw on it.
    if (const auto stored = environment_.defaults.object(lastScanIdKey); stored && stored->is_string()) {
        lastId = stored->get<std::string>();
    }
    if (!lastId) {
        restoreFromDefault(std::move(done));
        return;
    }
    runDetached(
        environment_.pool, this,
        [store = store_, id = *lastId] { return ScanSummaryStore::scanExists(*store, id); },
        [this, id = *lastId, done = std::move(done)](DetachedResult<bool> exists) mutable {
            if (!exists) AppLog::error("Could not look up the last scan: " + exists.error());
            // A failed lookup is treated like a missing scan, so start-up still goes on to the
            // default.
            if (!exists || !*exists) {
                restoreFromDefault(std::move(done));
                return;
            }
            // The list reloads while the scan opens; both must end before the check.
            auto pending = std::make_shared<int>(2);
            // Each of the two calls below gets its own copy of this lambda, but all copies share
            // the counter: the first to end takes it from 2 to 1, the second to 0 and continues.
            // The counter is a plain int, so both must end on the same thread.
            auto afterBoth = [this, id, pending, done = std::move(done)]() mutable {
                if (--*pending == 0) afterRestoredScan(id, std::move(done));
            };
            refreshScansIndex(afterBoth);
            loadScan(id, afterBoth);
        });
}

// Keeps the restored scan if it is complete or not listed. An incomplete one gives way to the
// default scan, if there is one. It relies on the list having been reloaded, since isComplete() is
// read from there.
void VelmoraAppState::afterRestoredScan(const std::string& lastId, Done done) {
    const ScanSummary* listed = scan(lastId);
    if (listed == nullptr || listed->isComplete()) {
        if (done) done();
        return;
    }
    defaultScanId([this, lastId, done = std::move(done)](std::optional<std::string> defaultId) mutable {
        // Only while nothing else opened a scan in between.
        if (defaultId && currentScanId_ == lastId) {
            loadScan(*defaultId, std::move(done));
        } else if (done) {
            done();
        }
    });
}

// The refresh has to end before the choice, because defaultScanId() copies scans_ when it is
// called.
void VelmoraAppState::restoreFromDefault(Done done) {
    refreshScansIndex([this, done = std::move(done)]() mutable {
        defaultScanId([this, done = std::move(done)](std::optional<std::string> defaultId) mutable {
            std::optional<std::string> chosen = defaultId;
            // With scans A and B listed in that order and no default chosen, A opens. With an
            // empty list nothing opens, and only the callback runs.
            if (!chosen && !scans_.empty()) chosen = scans_.front().scanId;
            if (!chosen) {
                if (done) done();
                return;
            }
            loadScan(*chosen, std::move(done));
        });
    });
}

// Refuses quietly for a scan that is still being filled: `done` runs, but nothing tells the caller
// that the scan was kept.
void VelmoraAppState::deleteScan(const std::string& scanId, Done done) {
    // The running scan's rows are still being written, and a bridged scan's by
    // the in-app server: deleting either would leave a half-deleted scan that
    // its workflow keeps filling.
    const bool running = isScanning() && currentScanId_ == scanId;
    if (running || watch_->runsBridgedScan(scanId)) {
        if (done) done();
        return;
    }
    runDetached(
        environment_.pool, this,
        [store = store_, scanId] { ScanSummaryStore::deleteScanComplete(*store, scanId); },
        [this, scanId, done = std::move(done)](DetachedResult<void> deleted) mutable {
            // The list reloads anyway; the scan then stays listed.
            if (!deleted) AppLog::error("Could not delete the scan: " + deleted.error());
            refreshScansIndex([this, scanId, done = std::move(done)]() mutable {
                // Checked after the deletion and the reload, not before, so a scan opened in the
                // meantime stays open.
                if (currentScanId_ != scanId) {
                    if (done) done();
                    return;
                }
                if (!scans_.empty()) {
                    loadScan(scans_.front().scanId, std::move(done));
                    return;
                }
                // No scan is left to load, so no refresh will replace the old scan's figures; they
                // are cleared here by hand, and the remembered id goes with them.
                setCurrentScanId(std::nullopt);
                setAppRollups({});
                setDevCaches({});
                setCategoryRollup({});
                storeLastScanId(std::nullopt);
                if (done) done();
            });
        });
}

// Moves to a newer default scan only when the open scan was itself the default before the list
// changed. A scan picked by hand stays open.
void VelmoraAppState::followNewerScan(Done done) {
    // Lets each early exit run the callback, which may be empty. On the one path that opens a
    // scan, loadScan() takes the callback over instead.
    const auto finish = [](Done& then) {
        if (then) then();
    };
    if (!currentScanId_ || isScanning()) return finish(done);
    // The old list is copied before the refresh overwrites scans_; both the test for new scans and
    // the earlier default are worked out from it.
    const auto listed = std::make_shared<std::vector<ScanSummary>>(scans_);
    refreshScansIndex([this, listed, done = std::move(done), finish]() mutable {
        const auto isNew = [&](const ScanSummary& scan) {
            return scan.isComplete() &&
                   std::none_of(listed->begin(), listed->end(),
                                [&](const ScanSummary& old) { return old.scanId == scan.scanId; });
        };
        // A cheap test in memory that skips two index reads when no complete scan with an unknown
        // id has appeared.
        if (std::none_of(scans_.begin(), scans_.end(), isNew)) return finish(done);
        const auto current = currentScanId_;
        runDetached(
            environment_.pool, this,
            [store = store_, listed, scans = scans_, home = environment_.home] {
                // The same choice is made over the old and the new list. If A was the default and
                // B is now, an open A gives way to B, while an open C stays because it differs
                // from the old default.
                const auto was = DefaultScan::defaultScan(*store, *listed, {}, home);
                const auto now = DefaultScan::defaultScan(*store, scans, {}, home);
                return std::pair(was ? std::optional(was->scanId) : std::nullopt,
                                 now ? std::optional(now->scanId) : std::nullopt);
            },
            [this, current, done = std::move(done),
             finish](DetachedResult<std::pair<std::optional<std::string>, std::optional<std::string>>>
                         chosen) mutable {
                if (!chosen) AppLog::error("Could not choose the scan to show: " + chosen.error());
                // Only while nothing else opened a scan, started one or opened a sheet in between.
                const bool follows = chosen && chosen->first == current && chosen->second &&
                                     chosen->second != current && currentScanId_ == current &&
                                     !isScanning() && !activeSheet_;
                if (!follows) return finish(done);
                AppLog::info("Showing the newer scan " + *chosen->second);
                loadScan(*chosen->second, std::move(done));
            });
    });
}

// Quick and full scans cover the same roots and differ only in the request handed to startScan().
void VelmoraAppState::startQuickScan() {
    startScan(quickScanRoots(), ScanRequest::automatic);
}

void VelmoraAppState::startFullRescan() {
    startScan(quickScanRoots(), ScanRequest::fullRescan);
}

void VelmoraAppState::selectTab(int index) {
    // Tab::support has to remain the last tab: an index beyond it is ignored, so a tab added after
    // it could not be selected here.
    if (index < 0 || index > static_cast<int>(Tab::support)) return;
    setSelectedTab(static_cast<Tab>(index));
}

void VelmoraAppState::investigateInStorageMap(const QString& folder) {
    investigateInStorageMap(QtPath::bytes(folder));
}

void VelmoraAppState::investigateInStorageMap(const std::string& folder) {
    // Trailing slashes are cut but the root survives: "/home/a//" becomes "/home/a", and "/" stays
    // "/". An empty path stays empty, as the size test comes before back().
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Set before the tab changes, so that whatever reacts to selectedTabChanged already finds the
    // folder waiting.
    storageMap_->pendingInvestigate = StorageMapStore::rowSpelling(trimmed);
    if (selectedTab_ != Tab::storageMap) setSelectedTab(Tab::storageMap);
}

}  // namespace velmora
