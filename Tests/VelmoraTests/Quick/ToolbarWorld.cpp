// The toolbar views' world.
#include "ToolbarWorld.hpp"

#include <filesystem>
#include <fstream>

#include <QTest>

#include "../OwnRead.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "LiveScanReports.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/UserDefaults.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "SceneUnusedSource.hpp"
#include "State/LedgerModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/VolumeCapacity.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora::test {

namespace {

// Ties a scheduled call to the lifetime of its handle: there is no separate cancel step, dropping
// the handle is the cancel.
class Handle final : public DelayedCall {
public:
    explicit Handle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // Also runs when the call has already fired. That does no harm, as cancelling only sets a flag
    // that advance() has cleared by then.
    ~Handle() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

void writeRecords(IndexStore& store, const std::string& scanId, const std::string& root, int count,
                  std::int64_t bytes) {
    std::vector<ScanRecord> records;
    for (int i = 0; i < count; ++i) {
        ScanRecord record;
        record.path = root + "/file-" + std::to_string(i);
        // Splits the index into a low and a high byte, so the records of one call get distinct
        // identifiers up to 65,536 of them: record 300 gets 44 and 1.
        record.fileResourceIdentifier = {static_cast<std::uint8_t>(i & 0xff),
                                         static_cast<std::uint8_t>(i >> 8)};
        record.size = bytes;
        record.allocSize = bytes;
        record.linkCount = 1;
        record.isRegularFile = true;
        record.scanId = scanId;
        record.category = "Other";
        records.push_back(std::move(record));
    }
    ScanRecordStore::write(store, records);
}

// A plan with a single item below the home folder. Nothing is created at that path, and the
// reclaim scenes need none because they set the session's state directly.
ReclaimPlan planOf(std::int64_t bytes) {
    ReclaimPlan plan;
    plan.id = "5A1F0000-0000-4000-8000-0000000000A1";
    ReclaimPlanItem item;
    item.path = HomeFolder::path() + "/.cache/pip";
    item.sizeBytes = bytes;
    plan.items = {item};
    return plan;
}

}  // namespace

// The state is built last, as it takes over the environment, and everything the environment refers
// to (index, pool, volumes, unused source) must exist by then. The world keeps its own pointers to
// the volumes and the unused source so that they can be changed after the state is made.
ToolbarWorld::ToolbarWorld(QObject* parent) : QObject(parent) {
    const std::filesystem::path folder = dir_.path().toStdString();
    store_ = std::make_shared<IndexStore>(folder / "index.sqlite");
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), HomeFolder::path(), &pool_, {}};
    environment.volumes = volumes_;
    unused_ = std::make_shared<SceneUnusedSource>(UnusedRefreshing::system(store_));
    environment.unused = unused_;
    environment.schedule = [this](std::chrono::milliseconds delay,
                                  std::function<void()> call) -> std::unique_ptr<DelayedCall> {
        // The queue and the handle share the entry. The handle's cancel touches the entry alone,
        // not the world. The due time is counted on now_, which moves only in advance(): a 200 ms
        // delay asked for at 300 is due at 500.
        auto pending = std::make_shared<Pending>(Pending{now_ + delay, std::move(call)});
        pending_.push_back(pending);
        return std::make_unique<Handle>([pending] { pending->alive = false; });
    };
    // The controller gets a volume list of its own, so drives added by mountDrive() reach the
    // state's list but not this one. The detector list is empty whatever it is asked for.
    environment.makeWorkflow = [](IndexStore& index) {
        return std::make_unique<ScanWorkflowController>(
            index, nullptr, ScanWalker::bulk, VelmoraAppState::scanIncrementalOptions(),
            [](const std::string&) { return DevCacheDetectorList{}; }, ScanSkipList{},
            std::make_shared<FixedMountedVolumes>());
    };
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));
}

// The reclaim activity is shared beyond this world, so its session is cleared first, or the next
// world would start with it. The state is then destroyed by hand while now_ and pending_, which
// its schedule uses, still exist: they are declared after state_ and would otherwise go before it.
// Draining the pool last keeps workers from outliving the index and the temporary folder.
ToolbarWorld::~ToolbarWorld() {
    ReclaimActivity::shared().setSession(nullptr);
    state_->stopWork(std::chrono::seconds(10));
    state_.reset();
    pool_.waitForDone();
}

VelmoraAppState* ToolbarWorld::stateObject() const {
    return state_.get();
}

void ToolbarWorld::addScan(const QString& id, int minute, bool complete, const QString& root, int records,
                           double bytesEach) {
    // Minutes order the scans in time: minute 5 gives 1,800,000,300 seconds after 1970, and a
    // larger minute makes a newer scan.
    const Date created = dateFromUnix(1'800'000'000 + minute * 60, 0);
    ScanSummaryStore::writeScanMetadata(*store_, id.toStdString(), created, {root.toStdString()});
    writeRecords(*store_, id.toStdString(), root.toStdString(), records,
                 static_cast<std::int64_t>(bytesEach));
    // An incomplete scan still has its metadata and its file rows; only the completion mark, 30
    // seconds after the start, is left out.
    if (complete)
        ScanSummaryStore::markScanComplete(*store_, id.toStdString(), created + std::chrono::seconds(30));
}

void ToolbarWorld::addLegacyScan(const QString& id, const QString& root, int records) {
    writeRecords(*store_, id.toStdString(), root.toStdString(), records, 4096);
}

void ToolbarWorld::addFile(const QString& id, const QString& path, double bytes, const QString& category) {
    ScanRecord record;
    record.path = path.toStdString();
    // A braced list is evaluated left to right, so the second byte sees the count already raised:
    // the first file gets 1 and 0, the 256th gets 0 and 1. The count runs across all scans of this
    // world.
    record.fileResourceIdentifier = {static_cast<std::uint8_t>(++files_ & 0xff),
                                     static_cast<std::uint8_t>(files_ >> 8)};
    record.size = static_cast<std::int64_t>(bytes);
    record.allocSize = record.size;
    record.linkCount = 1;
    record.isRegularFile = true;
    record.scanId = id.toStdString();
    record.category = category.toStdString();
    ScanRecordStore::write(*store_, {record});
}

void ToolbarWorld::mountDrive(const QString& name, const QString& folder) {
    MountedVolume volume;
    volume.path = "/media/user/" + folder.toStdString();
    volume.name = name.toStdString();
    volume.isEjectable = true;
    volume.totalBytes = 2'000'000'000'000;
    volume.availableBytes = 800'000'000'000;
    volume.freeBytes = volume.availableBytes;
    // The drive joins the list before the state is asked to read it again. A test can wait on
    // volumesSettled() for the state to catch up.
    volumes_->add(volume);
    state_->refreshMountedVolumes();
}

// A disk without a reserve for the administrator: its free blocks are what a user has available.
void ToolbarWorld::setVolume(const QString& name, double totalBytes, double availableBytes) {
    const auto available = static_cast<std::int64_t>(availableBytes);
    state_->setVolume(
        VolumeCapacity{name.toStdString(), static_cast<std::int64_t>(totalBytes), available, available});
}

void ToolbarWorld::refreshScans() {
    state_->refreshScansIndex();
}

// The entry carries nothing but its id, and it replaces the whole history instead of being added
// to it.
void ToolbarWorld::setHistoryHead(int id) {
    UndoLogEntry entry;
    entry.id = id;
    state_->setHistory({entry});
}

void ToolbarWorld::setTrashedRun(const QString& scanId, const QString& path, const QString& trashPath,
                                 double bytes) {
    const std::filesystem::path trashed = trashPath.toStdString();
    // An output stream does not create missing folders, so without this the file would silently
    // not be written.
    std::filesystem::create_directories(trashed.parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // history mentions it. Its five bytes are unrelated to the size the run reports.
    std::ofstream(trashed) << "moved";
    UndoLogEntry run;
    run.id = 1;
    run.planId = "7A000000-0000-4000-8000-0000000000B1";
    run.scanId = scanId.toStdString();
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL(path.toStdString());
    item.sizeBytes = static_cast<std::int64_t>(bytes);
    run.succeededItems.push_back(item);
    // The map's key is the item's path in its file URL form, the same string the succeeded item
    // holds, so the two can be matched.
    run.trashURLs[item.path] = ReclaimPlanItem::fileURL(trashed.string());
    // Stored too, as a scan's load reads the history again.
    SQLiteUndoLogStore(*store_).record(run);
    state_->setHistory({run});
}

void ToolbarWorld::load(const QString& id) {
    state_->loadScan(id.toStdString());
}

bool ToolbarWorld::scanExists(const QString& id) const {
    return ownRead([&] { return ScanSummaryStore::scanExists(*store_, id.toStdString()); });
}

QUrl ToolbarWorld::makeFolder(const QString& relative) const {
    // The argument must be a relative path: joining an absolute one would replace the temporary
    // folder instead of extending it. A folder that already exists is fine.
    const std::filesystem::path folder =
        std::filesystem::path(dir_.path().toStdString()) / relative.toStdString();
    std::filesystem::create_directories(folder);
    return QUrl::fromLocalFile(QString::fromStdString(folder.string()));
}

bool ToolbarWorld::scansSettled() const {
    return !state_->isLoadingScans();
}

bool ToolbarWorld::volumesSettled() const {
    // Compares counts only, so it notices a drive added or gone, but not a changed name or
    // capacity.
    return state_->mountedVolumes().size() == volumes_->all.size();
}

void ToolbarWorld::setSkippedPaths(const QString& id, const QStringList& paths) {
    std::vector<std::string> skipped;
    for (const auto& path : paths) skipped.push_back(path.toStdString());
    IncrementalScanStore::writeScanSkippedPaths(*store_, id.toStdString(), skipped);
}

void ToolbarWorld::setRunning(double fraction, int phase, double clockSeconds) {
    ScanWorkflowProgress report;
    // Phases outside the range are pulled to its ends before the cast: 7 becomes 5 and -1 becomes
    // 0.
    report.phase = static_cast<ScanWorkflowProgress::Phase>(std::clamp(phase, 0, 5));
    // The line under the stages names the stage they show running.
    report.detail = ScanWorkflowProgress::displayName(report.phase);
    report.overall = ScanOverallProgress{fraction, 95.0, 12.0};
    const Date at = LiveScanReports::clockDate(clockSeconds);
    // Only the first call of a run resets the progress and switches the workflow to running; later
    // calls just apply a report, so the start time stays. The start is set 10 seconds before the
    // first report, and before the workflow changes, so whoever reacts to the running state finds
    // the new scan's progress.
    if (!state_->isScanning()) {
        state_->liveScan().reset(at - std::chrono::seconds(10));
        ScanWorkflowProgress starting;
        starting.phase = report.phase;
        state_->setWorkflow(WorkflowState::running(starting));
    }
    state_->liveScan().apply(report, at);
}

void ToolbarWorld::setFinished(int files, int apps, int caches) {
    ScanWorkflowResult result;
    result.fileCount = files;
    result.appRollupCount = apps;
    result.devCacheCount = caches;
    state_->setWorkflow(WorkflowState::finished(result));
}

void ToolbarWorld::setFailed() {
    state_->setWorkflow(WorkflowState::failed("Scan stopped."));
}

bool ToolbarWorld::scanEnded() const {
    // The workflow's state can also be set by hand, as setFinished() and setFailed() do, so the
    // worker is asked about separately.
    return !state_->isScanning() && !state_->hasScanWorker();
}

void ToolbarWorld::beginLive() {
    // Begins again with the kind the progress already has, so scanKind() is meant to read the same
    // afterwards.
    LiveScanReports::begin(state_->liveScan(), QString::fromStdString(state_->liveScan().kind()));
}

void ToolbarWorld::reportLive(int phase, double fraction, const QVariant& secondsLeft, double clockSeconds) {
    LiveScanReports::report(state_->liveScan(), phase, fraction, secondsLeft, clockSeconds);
}

void ToolbarWorld::finishLive() {
    state_->liveScan().markFinishing();
}

QString ToolbarWorld::scanKind() const {
    return QString::fromStdString(state_->liveScan().kind());
}

QString ToolbarWorld::activeSheetId() const {
    // An empty string stands for no open sheet.
    return state_->activeSheet() ? QString::fromStdString(state_->activeSheet()->id()) : QString();
}

void ToolbarWorld::clearSheet() {
    state_->setActiveSheet(std::nullopt);
}

void ToolbarWorld::selectTab(int index) {
    state_->selectTab(index);
}

void ToolbarWorld::advance(int milliseconds) {
    now_ += std::chrono::milliseconds(milliseconds);
    // Goes by index because a call may schedule another, and growing the vector would invalidate
    // iterators. Due calls run in the order they were scheduled, not by due time. The clock has
    // already moved: after advance(300) from 0, a call that schedules one 100 ms ahead makes it
    // due at 400, so it waits for a later advance; one with no delay runs in this same pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const auto pending = pending_[i];
        if (pending->alive && pending->at <= now_) {
            // Cleared before the call, so an advance() made from inside it cannot run the entry
            // twice.
            pending->alive = false;
            pending->call();
        }
    }
}

void ToolbarWorld::reclaimWorking(double bytes, bool appRemoval) {
    std::optional<AppRemovalPlan> removal;
    if (appRemoval) {
        removal = AppRemovalPlan{};
        removal->bundleId = "org.example.editor";
        removal->displayName = "Editor";
    }
    auto session = ReclaimSession::make(planOf(static_cast<std::int64_t>(bytes)), std::move(removal));
    // Marked busy before it is shared, so observers of the activity never meet this session idle.
    session->setBusy(ReclaimSession::Busy::running);
    ReclaimActivity::shared().setSession(session);
}

// Every outcome refers to the plan's one item, failures first. With 1 failure and 2 cleaned there
// are three outcomes, and the cleaned ones add up to 3,000,000,000 bytes, whatever size the plan
// states.
void ToolbarWorld::reclaimFinished(int failures, int cleaned) {
    auto session = ReclaimSession::make(planOf(1000));
    std::vector<ReclaimItemOutcome> items;
    for (int i = 0; i < failures; ++i) {
        items.push_back(
            {session->plan().items.front(), ReclaimItemOutcome::Status::failed("Permission denied", false)});
    }
    for (int i = 0; i < cleaned; ++i) {
        items.push_back({session->plan().items.front(), ReclaimItemOutcome::Status::cleaned(1'500'000'000)});
    }
    session->setOutcome(ReclaimOutcome("SCAN", std::move(items)));
    // Finished while its sheet was closed: not seen yet.
    session->setSeen(false);
    ReclaimActivity::shared().setSession(session);
}

void ToolbarWorld::advanceLedgerRevision() {
    LedgerModel::shared().advanceRevision();
}

int ToolbarWorld::ledgerRevision() const {
    // The revision belongs to the shared model, not to this world, so compare it with a value read
    // earlier, not with a fixed number.
    return LedgerModel::shared().revision();
}

void ToolbarWorld::clearReclaim() {
    ReclaimActivity::shared().setSession(nullptr);
}

}  // namespace velmora::test
