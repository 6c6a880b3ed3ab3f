// The application state's scans: the start with its checks, scope, label and
// estimate, the workflow on a worker of its own with a stop source, the feed
// of its reports into the live progress (one queued call per report, in
// order), and the end of a scan, which always runs back on the main thread.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <QMetaObject>

#include "ChangeJournal/FSEventsJournal.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexMaintenance.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/RandomUUID.hpp"
#include "ScanEngine/ScanWalker.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/ScanVolumeError.hpp"
#include "Workflow/ScanSizeEstimate.hpp"
#include "Workflow/ScanWorkflowController.hpp"

// g++ 12 reports moves of a std::variant holding ScanWorkflowProgress as
// reading an uninitialised member (a known false positive of -Wmaybe-uninitialized).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

Date now() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

// The roots that exist, in their order and canonical form.
std::vector<std::string> existingCanonicalRoots(const std::vector<std::string>& roots) {
    std::vector<std::string> kept;
    for (const auto& root : roots) {
        std::error_code error;
        if (std::filesystem::exists(root, error)) kept.push_back(ScanRootPath::canonical(root));
    }
    return kept;
}

std::set<std::string> standardized(const std::vector<std::string>& roots) {
    std::set<std::string> paths;
    for (const auto& root : roots) paths.insert(ScanSizeEstimate::normalize(root));
    return paths;
}

}  // namespace

IncrementalOptions VelmoraAppState::scanIncrementalOptions() {
    IncrementalOptions options;
    options.maxChangedFolderShare = 0.2;
    options.maxRowShare = 0.2;
    options.minRowLimit = 50'000;
    options.maxRows = 600'000;
    options.maxChainAge = 1'209'600;
    options.journalBudget = JournalBudget{2'000'000, 20};
    options.enabled = IncrementalOptions::enabledByDefault();
    return options;
}

std::vector<std::string> VelmoraAppState::quickScanRoots() {
    std::vector<std::string> roots;
    for (const auto& root : ScanWorkflowController::quickScanRoots()) {
        std::error_code error;
        if (std::filesystem::exists(root, error)) roots.push_back(root);
    }
    return roots;
}

std::string VelmoraAppState::scanKindLabel(const std::vector<std::string>& roots, ScanRequest request,
                                           bool targetsDrive) {
    if (targetsDrive) return L10n::tr("Drive scan");
    if (request == ScanRequest::fullRescan) return "Full rescan";
    if (isQuickScan(roots)) return "Quick scan";
    return "Folder scan";
}

bool VelmoraAppState::isQuickScan(const std::vector<std::string>& roots, const std::vector<std::string>& quick) {
    const auto shown = standardized(roots);
    const auto quickSet = standardized(quick);
    if (shown == quickSet) return true;
    // On Linux a scan of the home folder alone is the Quick Scan too: the
    // Flatpak installations it adds are optional (the application's own set only).
    if (quickSet != standardized(quickScanRoots())) return false;
    return shown == standardized({HomeFolder::path()});
}

VolumeScanScope VelmoraAppState::scanScope(const std::vector<std::string>& roots,
                                           std::shared_ptr<const MountedVolumeReading> volumes) {
    const auto canonical = existingCanonicalRoots(roots);
    const std::string user = VolumeScanScope::accountName().value_or(std::string());
    return VolumeScanScope::prepare(canonical, std::move(volumes), user, ::getuid(), HomeFolder::path(),
                                    VolumeScanScope::accountHome());
}

void VelmoraAppState::beginScan(const std::string& scanId) {
    setCurrentScanId(scanId);
    liveScan_->reset(now());
    setAppRollups({});
    setDevCaches({});
    setCategoryRollup({});
    storeLastScanId(scanId);
}

void VelmoraAppState::appendScanProgress(const ScanWorkflowProgress& report) {
    const auto* running = workflow_.runningProgress();
    if (running == nullptr) return;  // a late report of a scan that ended
    liveScan_->apply(report, now());
    if (running->phase == report.phase) return;
    ScanWorkflowProgress next;
    next.phase = report.phase;
    next.detail = report.detail;
    setWorkflow(WorkflowState::running(std::move(next)));
}

void VelmoraAppState::appendLog(ScanLogLine::Kind kind, std::string detail) {
    liveScan_->appendLog(ScanLogEntry{randomUUIDText(), now(), ScanWorkflowProgress::Phase::complete, kind,
                                      std::move(detail)});
}

void VelmoraAppState::startScan(const std::vector<std::string>& roots, ScanRequest request) {
    if (isScanning()) return;
    if (IndexActivity::isCompacting(*store_)) {
        setWorkflow(WorkflowState::failed(std::string(IndexMaintenance::compactingMessage)));
        return;
    }
    std::optional<VolumeScanScope> scope;
    try {
        scope = scanScope(roots, volumesReader());
    } catch (...) {
        setWorkflow(WorkflowState::failed(describeError(std::current_exception())));
        return;
    }
    // The worker of an earlier scan has handed its end back already.
    if (scanWorker_.joinable()) scanWorker_.join();

    const std::string scanId = randomUUIDText();
    beginScan(scanId);
    ScanWorkflowProgress starting;
    starting.phase = ScanWorkflowProgress::Phase::scanning;
    starting.detail = "Starting";
    setWorkflow(WorkflowState::running(std::move(starting)));
    if (selectedTab_ != Tab::overview) setSelectedTab(Tab::overview);
    setScanningDrive(scope->drive);
    ejectedDuringScan.reset();

    const auto canonical = existingCanonicalRoots(roots);
    const bool targetsDrive = scope->drive.has_value();
    liveScan_->setKind(scanKindLabel(roots, request, targetsDrive));
    const std::optional<VolumeCapacity> startup =
        environment_.startupVolume ? environment_.startupVolume() : std::nullopt;
    const auto estimate = ScanSizeEstimate::make(canonical, scans_, startup, environment_.home, scope->drive);
    // Later incremental rescans of these roots read the journal's changes.
    if (environment_.addJournalRoots) environment_.addJournalRoots(canonical);

    auto workflow = environment_.makeWorkflow
                        ? environment_.makeWorkflow(*store_)
                        : std::make_unique<ScanWorkflowController>(
                              *store_, std::make_shared<FSEventsJournal>(), defaultScanWalker(),
                              scanIncrementalOptions(), std::nullopt, std::nullopt, volumesReader());
    scanStop_ = std::stop_source();
    std::promise<void> ended;
    scanWorkerEnded_ = ended.get_future().share();
    // The state outlives the worker: the termination step and the destructor
    // stop and join it first. Every hand-back is a queued call, so reports
    // reach the main thread in order and the end comes after all of them.
    scanWorker_ = std::thread([this, workflow = std::move(workflow), stop = scanStop_.get_token(), scanId, roots,
                               estimate, request, targetsDrive, ended = std::move(ended)]() mutable {
        const auto forward = [this](const ScanWorkflowProgress& report) {
            QMetaObject::invokeMethod(
                this, [this, report] { appendScanProgress(report); }, Qt::QueuedConnection);
        };
        try {
            auto result = workflow->runFullPipeline(scanId, roots, ScanParallelism::parallel(8), estimate, request,
                                                    forward, stop);
            workflow.reset();
            QMetaObject::invokeMethod(
                this, [this, scanId, targetsDrive, result = std::move(result)]() mutable {
                    finishScan(scanId, targetsDrive, std::move(result));
                },
                Qt::QueuedConnection);
        } catch (...) {
            workflow.reset();
            const bool cancelled = stop.stop_requested();
            QMetaObject::invokeMethod(
                this, [this, error = std::current_exception(), cancelled] { failScan(error, cancelled); },
                Qt::QueuedConnection);
        }
        ended.set_value();
    });
}

void VelmoraAppState::finishScan(const std::string& scanId, bool targetsDrive, ScanWorkflowResult result) {
    if (scanWorker_.joinable()) scanWorker_.join();
    liveScan_->markFinishing();
    const auto started = std::chrono::steady_clock::now();
    refreshAfterWorkflow([this, scanId, targetsDrive, started, result = std::move(result)]() mutable {
        refreshScansIndex([this, scanId, targetsDrive, started, result = std::move(result)]() mutable {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            appendLog(ScanLogLine::Kind::step, "Loaded the results in " + ScanProgressFormat::duration(took.count()));
            const ScanWorkflowResult finished = result;
            setWorkflow(WorkflowState::finished(std::move(result)));
            watch_->scanEnded(scanId, targetsDrive);
            watch_->scanFinished(finished);
            refreshUnusedWithLog([this] { endScan(); });
        });
    });
}

void VelmoraAppState::failScan(std::exception_ptr error, bool cancelled) {
    if (scanWorker_.joinable()) scanWorker_.join();
    std::optional<std::string> ejected = ejectedDuringScan;
    if (!ejected) {
        try {
            std::rethrow_exception(error);
        } catch (const ScanVolumeError& volumeError) {
            ejected = volumeError.driveName();
        } catch (...) {
        }
    }
    const auto ended = [this] {
        watch_->scanEnded(std::nullopt, false);
        endScan();
    };
    if (ejected) {
        ejectedDuringScan.reset();
        const std::string message = ScanVolumeError::ejected(*ejected).errorDescription();
        refreshScansIndex([this, message, ended] {
            defaultScanId([this, message, ended](std::optional<std::string> defaultId) {
                // The message comes last, so that it stays over the default scan.
                const auto fail = [this, message, ended] {
                    setWorkflow(WorkflowState::failed(message));
                    ended();
                };
                if (defaultId) {
                    loadScan(*defaultId, fail);
                } else {
                    fail();
                }
            });
        });
        return;
    }
    bool isCancellation = cancelled;
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        isCancellation = true;
    } catch (...) {
    }
    setWorkflow(WorkflowState::failed(isCancellation ? L10n::tr("Scan stopped.")
                                                     : describeError(error)));
    ended();
}

void VelmoraAppState::endScan() {
    // A newer scan may have started meanwhile: its drive stays.
    if (!isScanning()) setScanningDrive(std::nullopt);
}

bool VelmoraAppState::stopWork(std::chrono::milliseconds budget) {
    quit_.request_stop();
    scanStop_.request_stop();
    unusedStop_.request_stop();
    volumeFollowUp_.reset();
    // The launch recorder's queued batches are a few small writes.
    launchRecorder_->waitForWrites(static_cast<int>(budget.count()));
    if (!scanWorker_.joinable()) return true;
    if (scanWorkerEnded_.valid() && scanWorkerEnded_.wait_for(budget) != std::future_status::ready) return false;
    scanWorker_.join();
    return true;
}

}  // namespace velmora
