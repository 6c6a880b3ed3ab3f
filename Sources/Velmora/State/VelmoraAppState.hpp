// The desktop application's one state object, created by the index boot once
// the index is open and kept for the life of the process. It lives on the
// main thread: every field is read and written there, and index reads run on
// the application's worker pool and hand their results back. Each observed
// field notifies only when the value written differs from the stored one
// (lists element by element, the two page caches by object identity); the
// active sheet has no equality and notifies on every write. Index failures
// here fall back, and go to the log: an empty list, no default scan, a scan
// counted as gone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include "Action/NeverReclaimedPaths.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Model/AppRollup.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/UndoLogEntry.hpp"
#include "Platform/AppWorkspace.hpp"
#include "Platform/UserDefaults.hpp"
#include "Query/FolderInvestigation.hpp"
#include "ScanEngine/Incremental/ScanRequest.hpp"
#include "State/ActiveSheet.hpp"
#include "State/AppLaunchRecorder.hpp"
#include "State/AppTab.hpp"
#include "State/DelayedCall.hpp"
#include "State/DiskWatchServices.hpp"
#include "State/DiskWatching.hpp"
#include "State/DockerReclaimWatching.hpp"
#include "State/LiveScanProgress.hpp"
#include "State/PageStores.hpp"
#include "State/UnusedRefreshing.hpp"
#include "State/WorkflowState.hpp"
#include "Unused/UnusedRunSummary.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "Volumes/MountedVolume.hpp"
#include "Volumes/MountedVolumeReading.hpp"
#include "Volumes/ScanDrive.hpp"
#include "Volumes/VolumeCapacity.hpp"
#include "Volumes/VolumeScanScope.hpp"
#include "Workflow/IncrementalOptions.hpp"

Q_MOC_INCLUDE("State/ProtectionModel.hpp")

namespace velmora {

struct GrowthExplanation;

class DriveMonitor;
class FileExistence;
class IndexMaintenanceModel;
class IndexStore;
class ProtectionModel;
class ScanWorkflowController;

// What the state reads of the world besides the index.
struct AppStateEnvironment {
    UserDefaults defaults;
    std::string home;
    // The worker pool of index reads; quitting drains it.
    QThreadPool* pool = nullptr;
    // The volume that holds the home folder (the start-up volume's place on Linux).
    std::function<std::optional<VolumeCapacity>()> startupVolume;
    // The mounted volumes (the live mount table when absent).
    std::shared_ptr<const MountedVolumeReading> volumes = nullptr;
    // The scan workflow over the store (the application's fixed settings when absent).
    std::function<std::unique_ptr<ScanWorkflowController>(IndexStore&)> makeWorkflow = nullptr;
    // The stored and the recomputed unused items (the index's stored items
    // and the unused engine when absent).
    std::shared_ptr<UnusedRefreshing> unused = nullptr;
    // The running applications and their launches, for the launch recorder
    // (the system's, which on Linux reports none, when absent).
    std::shared_ptr<AppWorkspace> workspace = nullptr;
    // A call after a delay (a timer of the main thread when absent).
    DelayedCall::Schedule schedule = nullptr;
    // Adds a scan's roots to the change journal; nothing when absent.
    std::function<void(const std::vector<std::string>&)> addJournalRoots = nullptr;
    // Whether the drive monitor follows the mount table (the application does; tests drive it).
    bool watchMounts = false;
    // The disk watch over the store and its world (one that records nothing
    // when absent); what the services leave empty the state fills with its own.
    std::function<std::unique_ptr<DiskWatching>(std::shared_ptr<IndexStore>, DiskWatchServices)> makeWatch =
        nullptr;
    DiskWatchServices watchServices = {};
    // The Docker panel's model for the state (one that follows nothing when absent).
    std::function<std::unique_ptr<DockerReclaimWatching>(VelmoraAppState&)> makeDocker = nullptr;

    static AppStateEnvironment system(QThreadPool* pool);
};

class VelmoraAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application state is made by the index boot.")
    Q_PROPERTY(QString currentScanId READ currentScanIdText NOTIFY currentScanIdChanged)
    Q_PROPERTY(int scanCount READ scanCount NOTIFY scansChanged)
    Q_PROPERTY(bool isLoadingScans READ isLoadingScans NOTIFY isLoadingScansChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY workflowChanged)
    Q_PROPERTY(int selectedTab READ selectedTabIndex NOTIFY selectedTabChanged)
    Q_PROPERTY(velmora::LiveScanProgress* liveScan READ liveScanPointer CONSTANT)
    Q_PROPERTY(velmora::ProtectionModel* protection READ protectionPointer CONSTANT)

public:
    using Tab = AppTab;
    using Done = std::function<void()>;
    static constexpr const char* lastScanIdKey = "velmora.lastScanId";
    static constexpr std::int64_t historyLimit = 50;

    VelmoraAppState(std::shared_ptr<IndexStore> store, AppStateEnvironment environment, QObject* parent = nullptr);
    ~VelmoraAppState() override;

    IndexStore& store() const { return *store_; }
    const std::shared_ptr<IndexStore>& sharedStore() const { return store_; }
    LiveScanProgress& liveScan() { return *liveScan_; }
    DiskWatching& watch() { return *watch_; }
    IndexMaintenanceModel& indexMaintenance() { return *indexMaintenance_; }
    ProtectionModel& protection() { return *protection_; }
    AppLaunchRecorder& launchRecorder() { return *launchRecorder_; }
    DockerReclaimWatching& docker() { return *docker_; }
    DriveMonitor* driveMonitor() { return driveMonitor_.get(); }
    // The worker pool and the home folder of the state's own reads, for the
    // models that plan beside it (app removals, the agent hand-off).
    QThreadPool* pool() const { return environment_.pool; }
    const std::string& home() const { return environment_.home; }

    // Observed fields.
    const std::optional<std::string>& currentScanId() const { return currentScanId_; }
    void setCurrentScanId(std::optional<std::string> value);
    const WorkflowState& workflow() const { return workflow_; }
    void setWorkflow(WorkflowState value);
    Tab selectedTab() const { return selectedTab_; }
    void setSelectedTab(Tab value);
    const std::vector<ScanSummary>& scans() const { return scans_; }
    void setScans(std::vector<ScanSummary> value);
    // The listed scan of that id, and the current scan's listing; null when not listed.
    const ScanSummary* scan(const std::string& id) const;
    const ScanSummary* currentScan() const;
    bool isLoadingScans() const { return isLoadingScans_; }
    void setIsLoadingScans(bool value);
    const std::vector<AppRollup>& appRollups() const { return appRollups_; }
    void setAppRollups(std::vector<AppRollup> value);
    const std::vector<DevCacheRecord>& devCaches() const { return devCaches_; }
    void setDevCaches(std::vector<DevCacheRecord> value);
    const std::vector<UndoLogEntry>& history() const { return history_; }
    void setHistory(std::vector<UndoLogEntry> value);
    const std::vector<CategoryRollupRow>& categoryRollup() const { return categoryRollup_; }
    void setCategoryRollup(std::vector<CategoryRollupRow> value);
    const std::vector<UnusedItem>& unusedItems() const { return *unusedItems_; }
    // The same list, shared: a catalog built from it points into it instead of copying the items.
    const std::shared_ptr<const std::vector<UnusedItem>>& sharedUnusedItems() const { return unusedItems_; }
    void setUnusedItems(std::vector<UnusedItem> value);
    const std::optional<UnusedRunSummary>& unusedRun() const { return unusedRun_; }
    void setUnusedRun(std::optional<UnusedRunSummary> value);
    bool isComputingUnused() const { return isComputingUnused_; }
    void setIsComputingUnused(bool value);
    const std::optional<double>& unusedProgress() const { return unusedProgress_; }
    void setUnusedProgress(std::optional<double> value);
    const std::optional<VolumeCapacity>& volume() const { return volume_; }
    void setVolume(std::optional<VolumeCapacity> value);
    const std::vector<MountedVolume>& mountedVolumes() const { return mountedVolumes_; }
    void setMountedVolumes(std::vector<MountedVolume> value);
    const std::optional<MountedVolume>& scanningDrive() const { return scanningDrive_; }
    void setScanningDrive(std::optional<MountedVolume> value);
    const std::optional<ActiveSheet>& activeSheet() const { return activeSheet_; }
    void setActiveSheet(std::optional<ActiveSheet> value);
    const std::shared_ptr<StorageMapStore>& storageMap() const { return storageMap_; }
    void setStorageMap(std::shared_ptr<StorageMapStore> value);
    const std::shared_ptr<TimeRangeStore>& timeRange() const { return timeRange_; }
    void setTimeRange(std::shared_ptr<TimeRangeStore> value);
    std::int64_t indexRevision() const { return indexRevision_; }
    void setIndexRevision(std::int64_t value);
    bool isRefreshing() const { return isRefreshing_; }
    void setIsRefreshing(bool value);
    const std::set<RefreshPart>& refreshingParts() const { return refreshingParts_; }
    void setRefreshingParts(std::set<RefreshPart> value);
    const std::vector<std::string>& scanSkippedPaths() const { return scanSkippedPaths_; }
    void setScanSkippedPaths(std::vector<std::string> value);
    const std::optional<std::int64_t>& pendingGrowthEventId() const { return pendingGrowthEventId_; }
    void setPendingGrowthEventId(std::optional<std::int64_t> value);

    // Plain fields that never notify.
    std::optional<std::string> ejectedDuringScan;

    bool isScanning() const { return workflow_.isRunning(); }

    // Scan list operations; `done` runs on the main thread when each ends.
    void refreshScansIndex(Done done = {});
    void loadScan(const std::string& scanId, Done done = {});
    void restoreLastScan(Done done);
    // The main window calls this when its content is first shown.
    Q_INVOKABLE void restoreLastScan() { restoreLastScan(Done{}); }
    void deleteScan(const std::string& scanId, Done done = {});
    // The scan list read again, for scans another program finished (an
    // agent's over MCP, in its own process or in this one's server): when the
    // current scan was the default one and a newly listed complete scan now
    // is, that scan opens, so the pages show what the agents read. A scan the
    // user chose stays, and so does everything while a scan runs here or a
    // sheet is open.
    void followNewerScan(Done done = {});
    void reloadHistoryOnly();

    // Starts a scan of the given roots on a worker of its own, or refuses by
    // failing the workflow; one at a time, never while the index is compacted.
    void startScan(const std::vector<std::string>& roots, ScanRequest request);
    // A scan of the Quick Scan roots: incremental where possible, or a full walk.
    Q_INVOKABLE void startQuickScan();
    Q_INVOKABLE void startFullRescan();
    // The Quick Scan roots that exist (Linux has no applications folder).
    static std::vector<std::string> quickScanRoots();
    // Checks the scope of a scan of these roots; throws ScanRootRefusal.
    static VolumeScanScope scanScope(const std::vector<std::string>& roots,
                                     std::shared_ptr<const MountedVolumeReading> volumes);
    // Makes the scan current and clears the previous scan's results.
    void beginScan(const std::string& scanId);
    // One report of the running workflow; dropped once no scan runs.
    void appendScanProgress(const ScanWorkflowProgress& report);
    // The limits of incremental rescans the application's scans use.
    static IncrementalOptions scanIncrementalOptions();
    // The label of a scan's kind: drive, full rescan, Quick Scan or folder.
    static std::string scanKindLabel(const std::vector<std::string>& roots, ScanRequest request, bool targetsDrive);
    // Whether a scan of these roots is a Quick Scan: the two lists compared as
    // sets of standardised paths; with the application's own quick set the
    // home folder alone counts too.
    static bool isQuickScan(const std::vector<std::string>& roots,
                            const std::vector<std::string>& quick = quickScanRoots());
    // Whether the scan worker still runs (its end is being handed back).
    bool hasScanWorker() const { return scanWorker_.joinable(); }
    // The views' section change by index (0 is the Overview); out of range does nothing.
    Q_INVOKABLE void selectTab(int index);
    // Leaves the folder for the Storage Map to open and investigate (one
    // trailing "/" trimmed, spelled as the index rows spell it) and shows the
    // Storage Map section unless it is shown already.
    Q_INVOKABLE void investigateInStorageMap(const QString& folder);
    void investigateInStorageMap(const std::string& folder);

    // Reloads the current scan's page data, applied in completion order.
    void refreshAfterWorkflow(Done done);
    // The refresh after a reclaim: new caches, a higher revision, free space
    // now and 5 seconds later, the page data, the scan list and the Docker panel.
    void reclaimChangedIndex(Done done = {});
    // Re-reads the start-up volume's capacity and the mounted volumes.
    void refreshVolume();
    // refreshVolume() now and once more 5 seconds after the last freeing.
    void refreshVolumeAfterFreeing();
    // The stored unused items and run of the current scan (Trash items whose
    // path is gone left out); no current scan empties both. Applied only
    // while the scan is still current; a failed read counts as nothing stored.
    void loadUnused(Done done = {});
    // Recomputes the unused items of the current scan with the unused engine,
    // then reloads what it stored (also after a failure). One at a time: a
    // call while one runs returns at once. The progress only rises; partial
    // items show only while no stored run of this scan is loaded. `onCollector`
    // is called on the engine's threads. Quitting stops the engine.
    void refreshUnused(UnusedRefreshing::OnCollector onCollector, Done done = {});
    // Recomputes the unused items after a scan, with its lines in the scan log.
    void refreshUnusedWithLog(Done done);
    // The items loadUnused keeps: every command, and Trash moves whose path exists.
    static std::vector<UnusedItem> shownUnusedItems(std::vector<UnusedItem> items, const FileExistence& existence);

    // Re-reads the mounted volumes off the main thread.
    void refreshMountedVolumes();
    // The volume mounted at the path is going or gone: its running scan stops.
    void driveWillUnmount(const std::string& path);
    // Scans one eligible drive; any other volume is ignored.
    void startDriveScan(const MountedVolume& volume);
    // The capacity, the name and whether a drive is what the dashboard shows.
    std::optional<VolumeCapacity> shownVolume() const;
    std::string shownVolumeName(const PlatformWords& words = PlatformWords::system()) const;
    bool showsDrive() const;

    // The one entry by which a reclaim plan reaches the review sheet: a
    // running cleanup's sheet wins, the protected list is reloaded and
    // applied, and vanished items are set apart (up to 5000 items).
    void presentPlan(std::optional<ReclaimPlan> plan);
    // presentPlan after the delay on the state's clock; the state holds the
    // call, so a view that asked for it may be gone by then. A newer request
    // replaces a waiting one.
    void presentPlanAfter(std::chrono::milliseconds delay, ReclaimPlan plan);
    static constexpr std::size_t existenceCheckLimit = 5000;
    // Why a path is never reclaimed (Velmora's own folder, the index in use
    // with its companions, the Trash's contents and the other built-in
    // places), or nothing: the one answer every view asks before it offers a
    // row for reclaiming. A developer-cache row at the path is judged as the
    // plan item it becomes, as the plan builder and the runner judge it (a
    // container disk image that its own tool prunes may be planned).
    std::optional<std::string> neverReclaimed(std::string_view path) const;
    // The rules behind that answer, for plans a page builds itself.
    const NeverReclaimedPaths& neverReclaimedRules() const { return neverReclaimed_; }
    // The auto-tier rows with bytes; Docker's left out while its engine is not running.
    std::vector<DevCacheRecord> autoTierCaches() const;
    std::int64_t safeToReclaimBytes() const;
    // What the unused items of the loaded scan free, protected ones left out;
    // 0 while the stored unused run belongs to another scan.
    std::int64_t unusedReclaimableBytes() const;
    // The developer-cache row of the current scan that is, or holds, the path.
    std::optional<DevCacheRecord> devCache(const std::string& containing) const;

    // What the main window's toolbar reads of the state's surroundings
    // (besides the home folder above): the mounted-volume reader that scope
    // checks use, and a call after a delay on the state's clock (a main-thread
    // timer, or the clock the tests inject).
    std::shared_ptr<const MountedVolumeReading> volumesReader() const;
    std::unique_ptr<DelayedCall> afterDelay(std::chrono::milliseconds delay, std::function<void()> call);

    // The termination step: asks every worker to stop (the quit token first,
    // then the scan worker and the unused refresh) and cancels the volume
    // follow-up, waiting at most `budget` for the launch recorder's queued
    // writes and again for the scan worker. False when the
    // worker did not stop in time (the caller then leaves without tearing the
    // state down).
    bool stopWork(std::chrono::milliseconds budget);
    // Stopped first by stopWork: pool work that can stop (the Ask page's
    // searches and runs, the explanations) ends on it at its next check.
    std::stop_token quitToken() const { return quit_.get_token(); }

    // For QML.
    QString currentScanIdText() const { return QString::fromStdString(currentScanId_.value_or(std::string())); }
    int scanCount() const { return static_cast<int>(scans_.size()); }
    int selectedTabIndex() const { return static_cast<int>(selectedTab_); }
    LiveScanProgress* liveScanPointer() const { return liveScan_; }
    ProtectionModel* protectionPointer() const { return protection_; }

Q_SIGNALS:
    void currentScanIdChanged();
    void workflowChanged();
    void selectedTabChanged();
    void scansChanged();
    void isLoadingScansChanged();
    void appRollupsChanged();
    void devCachesChanged();
    void historyChanged();
    void categoryRollupChanged();
    void unusedItemsChanged();
    void unusedRunChanged();
    void isComputingUnusedChanged();
    void unusedProgressChanged();
    void volumeChanged();
    void mountedVolumesChanged();
    // A read of the mounted volumes ended (changed or not, read or failed).
    void mountedVolumesRead();
    void scanningDriveChanged();
    void activeSheetChanged();
    void storageMapChanged();
    void timeRangeChanged();
    void indexRevisionChanged();
    void isRefreshingChanged();
    void refreshingPartsChanged();
    void scanSkippedPathsChanged();
    void pendingGrowthEventIdChanged();

private:
    void defaultScanId(std::function<void(std::optional<std::string>)> then);
    void restoreFromDefault(Done done);
    void afterRestoredScan(const std::string& lastId, Done done);
    void storeLastScanId(const std::optional<std::string>& scanId);
    // The watch's services with the state's own in place of what they leave empty.
    DiskWatchServices watchServices();
    // The drive the current scan lies on, mounted or not; none on the start-up disk.
    std::optional<ScanDrive> currentScanDrive() const;
    std::shared_ptr<UnusedRefreshing> unusedSource() const;
    void applyUnusedPartial(std::uint64_t generation, const std::string& scanId, std::vector<UnusedItem> items,
                            int finished, int total, bool showsItems);
    void recomputeAfterScanSwitch(const std::string& computedScanId);
    // The end of a scan, back on the main thread.
    void finishScan(const std::string& scanId, bool targetsDrive, ScanWorkflowResult result);
    void failScan(std::exception_ptr error, bool cancelled);
    void endScan();
    void appendLog(ScanLogLine::Kind kind, std::string detail);

    std::shared_ptr<IndexStore> store_;
    AppStateEnvironment environment_;
    // The rules for the index this state reads and its home folder.
    NeverReclaimedPaths neverReclaimed_ = NeverReclaimedPaths::forStore(*store_, environment_.home);

    std::optional<std::string> currentScanId_;
    WorkflowState workflow_;
    Tab selectedTab_ = Tab::overview;
    std::vector<ScanSummary> scans_;
    bool isLoadingScans_ = false;
    std::uint64_t scansLoadGeneration_ = 0;
    // The mount-table reads started, and the latest one whose drives are shown.
    std::uint64_t volumesReadsStarted_ = 0;
    std::uint64_t volumesReadShown_ = 0;
    std::vector<Done> scansLoadWaiters_;
    LiveScanProgress* liveScan_;
    std::vector<AppRollup> appRollups_;
    std::vector<DevCacheRecord> devCaches_;
    std::vector<UndoLogEntry> history_;
    std::vector<CategoryRollupRow> categoryRollup_;
    // Never null; replaced whole, never changed in place.
    std::shared_ptr<const std::vector<UnusedItem>> unusedItems_ =
        std::make_shared<const std::vector<UnusedItem>>();
    // Rise with every change of unusedItems_ and devCaches_.
    std::uint64_t unusedItemsRevision_ = 0;
    std::uint64_t devCachesRevision_ = 0;
    // The catalog total of the items, counted for the revisions of the items,
    // the protection list and the Dev Caches rows (the never-reclaimed rule
    // reads them): the badge, the overview and the tray read it on every
    // change, and counting walks every item.
    struct UnusedTotal {
        std::uint64_t items = 0;
        std::int64_t protection = 0;
        std::uint64_t devCaches = 0;
        std::int64_t bytes = 0;
    };
    mutable std::optional<UnusedTotal> unusedTotal_;
    std::optional<UnusedRunSummary> unusedRun_;
    bool isComputingUnused_ = false;
    std::optional<double> unusedProgress_;
    std::unique_ptr<AppLaunchRecorder> launchRecorder_;
    std::optional<VolumeCapacity> volume_;
    std::vector<MountedVolume> mountedVolumes_;
    std::optional<MountedVolume> scanningDrive_;
    std::unique_ptr<DriveMonitor> driveMonitor_;
    std::optional<ActiveSheet> activeSheet_;
    std::shared_ptr<StorageMapStore> storageMap_ = std::make_shared<StorageMapStore>();
    std::shared_ptr<TimeRangeStore> timeRange_ = std::make_shared<TimeRangeStore>();
    std::int64_t indexRevision_ = 0;
    bool isRefreshing_ = false;
    std::set<RefreshPart> refreshingParts_;
    std::unique_ptr<DiskWatching> watch_;
    IndexMaintenanceModel* indexMaintenance_ = nullptr;
    ProtectionModel* protection_ = nullptr;
    std::vector<std::string> scanSkippedPaths_;
    std::unique_ptr<DockerReclaimWatching> docker_;
    std::optional<std::int64_t> pendingGrowthEventId_;

    // The running scan: its worker, its stop source and the worker's end signal.
    std::thread scanWorker_;
    std::stop_source scanStop_;
    std::shared_future<void> scanWorkerEnded_;
    std::unique_ptr<DelayedCall> volumeFollowUp_;
    std::unique_ptr<DelayedCall> planCall_;
    std::stop_source unusedStop_;
    std::uint64_t unusedGeneration_ = 0;
    std::stop_source quit_;
};

}  // namespace velmora
