// Checks of Docker for the panel and the disk image's follow-up.
#include "Features/DevCaches/DockerPanelModel.hpp"

#include <algorithm>
#include <exception>

#include <QPointer>

#include <fmt/format.h>

#include "Action/ReclaimPlan.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Docker/DockerHostGuard.hpp"
#include "Docker/DockerRowRefresh.hpp"
#include "Docker/DockerSocketIdentity.hpp"
#include "Docker/VMDiskImages.hpp"
#include "Features/DevCaches/DockerPanelRows.hpp"
#include "Features/DevCaches/EngineStateRow.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// One follow-up of the disk image: its start and its current wait. The model
// owns it, so its wait never outlives the model; a replaced task's wait goes
// with it.
struct DockerPanelModel::FollowUpTask {
    Date start{};
    // Turns null by itself when the state is destroyed, so the last check can be skipped.
    QPointer<VelmoraAppState> state;
    // Replaced at every step; destroying it cancels the pending wait.
    std::unique_ptr<DelayedCall> sleep;
};

struct DockerPanelModel::PassResult {
    // Everything a pass finds on the worker is gathered here and handed back as one value, so the
    // model's members are changed only in applyPass().
    DockerRowRefresh::Result refresh;
    std::vector<VMDiskImage> others;
    // The scan's rows read again after they changed; none when not read.
    std::optional<std::vector<DevCacheRecord>> reloaded;
};

namespace {

void finish(const DockerReclaimWatching::Done& done) {
    // Callers may pass no callback, and calling an empty std::function would throw.
    if (done) done();
}

}  // namespace

DockerPanelModel::MakeDetector DockerPanelModel::systemDetector(std::string home) {
    // The home is copied into the closure, so the factory can outlive its caller. Each call builds
    // a new detector, with the usage timeout chosen for that check.
    return [home = std::move(home)](double usage) {
        DockerEngineProbe probe(home, ToolLocator::forHome(home), DockerCommand::system(),
                                DockerDetector::sharedSocket, 4, usage, &ReclaimPlan::entryExists);
        return DockerDetector(home, ToolLocator::forHome(home), std::move(probe));
    };
}

// This constructor does not fill in environment_, so the methods that would use its clock or
// detector return early when fixed_ is set.
DockerPanelModel::DockerPanelModel() : fixed_(true) {}

DockerPanelModel::DockerPanelModel(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {
    // Only the entries the caller left empty get the system's version; make() relies on this for
    // the detector, the clock and the wait.
    if (!environment_.makeDetector) environment_.makeDetector = systemDetector(environment_.home);
    if (!environment_.now) {
        environment_.now = [] {
            // A time point of a finer clock does not convert to a coarser one implicitly, hence
            // the explicit cast to microseconds.
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        };
    }
    if (!environment_.sleep) {
        environment_.sleep = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::bootTimer(this, delay, std::move(call));
        };
    }
}

DockerPanelModel::~DockerPanelModel() = default;

std::unique_ptr<DockerReclaimWatching> DockerPanelModel::make(VelmoraAppState& state) {
    Environment environment;
    environment.home = state.home();
    environment.pool = state.pool();
    return std::make_unique<DockerPanelModel>(std::move(environment));
}

std::unique_ptr<DockerPanelModel> DockerPanelModel::fixed(std::optional<Snapshot> snapshot,
                                                          std::optional<FollowUp> followUp, bool checking) {
    std::unique_ptr<DockerPanelModel> model(new DockerPanelModel());
    // Written directly and not through the setters, so no signals are sent while the model is
    // being built.
    model->snapshot_ = std::move(snapshot);
    model->followUp_ = std::move(followUp);
    model->isChecking_ = checking;
    return model;
}

void DockerPanelModel::setSnapshot(Snapshot value) {
    // An equal value sends no signal, which spares the views a refresh; the two setters below work
    // the same way.
    if (snapshot_ == value) return;
    snapshot_ = std::move(value);
    Q_EMIT snapshotChanged();
}

void DockerPanelModel::setIsChecking(bool value) {
    if (isChecking_ == value) return;
    isChecking_ = value;
    Q_EMIT isCheckingChanged();
}

void DockerPanelModel::setFollowUp(std::optional<FollowUp> value) {
    if (followUp_ == value) return;
    followUp_ = std::move(value);
    Q_EMIT followUpChanged();
}

std::string DockerPanelModel::diskImagePath() const {
    return VMDiskImages::dockerDesktopPath(environment_.home);
}

std::optional<std::int64_t> DockerPanelModel::measureImage() const {
    const auto sizes = VMDiskImages::measure(diskImagePath());
    if (!sizes) return std::nullopt;
    // The allocated bytes are what shrinks when space comes back; the size of a sparse file can
    // stay the same.
    return sizes->allocated;
}

void DockerPanelModel::check(VelmoraAppState& state, bool force, Done done) {
    if (fixed_) return finish(done);
    if (isChecking_) {
        // A forced request is remembered for runPasses(), an unforced one is dropped. In both
        // cases done is called at once, before the running check has ended.
        if (force) queuedForce_ = true;
        return finish(done);
    }
    // A snapshot is reused only if it belongs to the current scan and is younger than
    // checkInterval, so a new scan leads to a check however fresh the last one is.
    if (!force && snapshot_ && snapshot_->scanId == state.currentScanId() &&
        environment_.now() - snapshot_->inspection.checkedAt < checkInterval) {
        return finish(done);
    }
    // Set before any work is handed off, so that a second call made meanwhile takes the branch
    // above and no two checks run side by side.
    setIsChecking(true);
    runPasses(state, force, std::move(done));
}

void DockerPanelModel::runPasses(VelmoraAppState& state, bool force, Done done) {
    QPointer<VelmoraAppState> guard(&state);
    runCheck(state, force, [this, guard, done = std::move(done)]() mutable {
        // Forced requests made during the pass give one more forced pass.
        if (queuedForce_ && guard) {
            // Cleared before the next pass starts, so a request made during that pass counts
            // again. Three forced requests during one pass still give a single further pass, and
            // isChecking_ stays true in between.
            queuedForce_ = false;
            return runPasses(*guard, true, std::move(done));
        }
        queuedForce_ = false;
        // Lowered before done runs, so the callback can start a new check of its own.
        setIsChecking(false);
        finish(done);
    });
}

void DockerPanelModel::runCheck(VelmoraAppState& state, bool force, Done done) {
    // The scan is fixed here, and applyPass() compares it with the current one when the result
    // arrives, since a new scan may have begun by then.
    const auto scanId = state.currentScanId();
    auto store = state.sharedStore();
    // Built here and shared with the worker, whose closure holds its own references and a copy of
    // the home and so does not touch the model.
    auto detector = std::make_shared<DockerDetector>(
        environment_.makeDetector(force ? forcedUsageTimeout : usageTimeout));
    QThreadPool* pool = environment_.pool != nullptr ? environment_.pool : state.pool();
    QPointer<VelmoraAppState> guard(&state);
    runDetached(
        pool, this,
        [store, scanId, detector, home = environment_.home] {
            PassResult pass{DockerRowRefresh::refresh(*store, scanId, *detector),
                            VMDiskImages::otherEngines(home), std::nullopt};
            // The rows are read again only if the refresh changed them. If that read fails, the
            // pass still counts: reloaded stays empty and the state keeps the rows it has.
            if (scanId && pass.refresh.rowsChanged) {
                try {
                    pass.reloaded = DevCacheStore::devCaches(*store, *scanId);
                } catch (const std::exception& error) {
                    AppLog::error(fmt::format("Could not read the Docker rows again: {}", error.what()));
                }
            }
            return pass;
        },
        [this, guard, scanId, done = std::move(done)](DetachedResult<PassResult> pass) {
            if (pass) {
                applyPass(guard.data(), scanId, std::move(*pass));
            } else {
                AppLog::error("Could not check Docker: " + pass.error());
            }
            // Runs after a failed pass too. Without it runPasses() would never clear isChecking_,
            // and every later check would be turned away.
            finish(done);
        });
}

void DockerPanelModel::applyPass(VelmoraAppState* state, const std::optional<std::string>& scanId,
                                 PassResult pass) {
    Snapshot next{std::move(pass.refresh.inspection), std::move(pass.others), scanId,
                  pass.refresh.rowsStored};
    // The inspection ended as its result arrived: stamped on the model's clock.
    next.inspection.checkedAt = environment_.now();
    // Copied before next is moved into the snapshot, because the follow-up below still needs it.
    const auto image = next.inspection.image;
    setSnapshot(std::move(next));
    // Rows of a scan that is no longer current stay out of the state.
    if (pass.reloaded && state != nullptr && state->currentScanId() == scanId) {
        state->setDevCaches(std::move(*pass.reloaded));
    }
    // Any check that finds the image also updates the follow-up, even after its measuring has
    // ended.
    if (followUp_ && image) {
        auto followUp = *followUp_;
        followUp.current = image->allocatedBytes;
        setFollowUp(followUp);
    }
}

std::vector<DevCacheRecord> DockerPanelModel::planRows(const std::vector<DevCacheRecord>& stored,
                                                       const std::optional<std::string>& scanId) const {
    return DockerPanelRows::planRows(snapshot_, stored, scanId);
}

namespace {

bool cleansDocker(const ReclaimPlan& plan) {
    // One Docker item is enough, however many others the plan holds.
    const auto docker = ReclaimSource::devCache(DockerPanelModel::detectorName);
    return std::any_of(plan.items.begin(), plan.items.end(),
                       [&](const ReclaimPlanItem& item) { return item.source == docker; });
}

}  // namespace

void DockerPanelModel::reclaimWillRun(const ReclaimPlan& plan) {
    if (fixed_ || !cleansDocker(plan)) return;
    // Has to be read before the run, as the space freed is counted from here. If the image cannot
    // be measured this is empty, and reclaimFinished() then starts no follow-up.
    pendingBaseline_ = measureImage();
}

std::optional<std::string> DockerPanelModel::pruneBlock() const {
    // Without Docker Desktop's own socket no prune reaches its engine,
    // whatever the last check found (or before any check).
    if (!fixed_) {
        // Looked at afresh on each call, so a stopped engine blocks prunes before the next check
        // notices. A fixed model skips this and answers from its snapshot alone.
        const auto socket = DockerEngineProbe::desktopSocket(environment_.home);
        if (DockerSocketIdentity::identify(socket, environment_.home).kind !=
            DockerSocketIdentity::Kind::desktop)
            return std::string(DockerHostGuard::notRunningMessage);
    }
    // With the socket in place and no check made yet, nothing speaks against a prune.
    if (!snapshot_) return std::nullopt;
    const auto& engine = snapshot_->inspection.state;
    if (engine.notRunning()) return std::string(DockerHostGuard::notRunningMessage);
    // Without a docker command that starts, a prune has nothing to run it:
    // the reason is the engine row's own title, as a sentence.
    if (engine.kind == DockerEngineState::Kind::notInstalled || engine.kind == DockerEngineState::Kind::cannotStart)
        return EngineStateRow::copy(engine).title + ".";
    return std::nullopt;
}

bool DockerPanelModel::offersPrunes() const {
    return !pruneBlock();
}

std::optional<std::string> DockerPanelModel::pruneRefusal(const ReclaimPlan& plan) const {
    // Plans without Docker items are never held back by the engine's state.
    if (!cleansDocker(plan)) return std::nullopt;
    return pruneBlock();
}

void DockerPanelModel::reclaimFinished(VelmoraAppState& state, Done done) {
    if (fixed_ || !pendingBaseline_) return finish(done);
    const auto baseline = *pendingBaseline_;
    // Used up here, so finishing again without a new reclaimWillRun() does nothing.
    pendingBaseline_.reset();
    // Baseline and current start out equal, so the meter begins at nothing back and in the
    // measuring state while the check below runs.
    setFollowUp(FollowUp{baseline, baseline, environment_.now(), true});
    QPointer<VelmoraAppState> guard(&state);
    // Forced, because a recent snapshot would describe the image before the cleanup. If a check is
    // already running, the callback comes at once and the follow-up starts while the queued pass
    // is still to come.
    check(state, true, [this, guard, done = std::move(done)] {
        // The earlier follow-up, if any, ends here without another reading.
        followUpTask_.reset();
        if (guard) startFollowUp(*guard);
        finish(done);
    });
}

void DockerPanelModel::startFollowUp(VelmoraAppState& state) {
    auto task = std::make_shared<FollowUpTask>();
    task->start = environment_.now();
    task->state = &state;
    // Stored before the first wait, since each step compares its task with this member and stops
    // if they differ.
    followUpTask_ = task;
    continueFollowUp(task);
}

void DockerPanelModel::continueFollowUp(const std::shared_ptr<FollowUpTask>& task) {
    // The window is tested before each wait, not during it. With a step of 20 s and a window of
    // 300 s, the reading at 300 s is the last one.
    if (environment_.now() - task->start < followUpWindow) {
        // The wait belongs to the task, the task to the model: the call never
        // runs once either is gone. It holds the task weakly so as not to
        // keep its own owner alive.
        std::weak_ptr<FollowUpTask> weak = task;
        task->sleep = environment_.sleep(followUpStep, [this, weak] {
            auto current = weak.lock();
            if (!current || current != followUpTask_) return;
            // A failed measurement keeps the last known bytes and does not end the follow-up.
            if (const auto bytes = measureImage(); bytes && followUp_) {
                auto followUp = *followUp_;
                followUp.current = *bytes;
                setFollowUp(followUp);
            }
            continueFollowUp(current);
        });
        return;
    }
    if (followUp_) {
        auto followUp = *followUp_;
        // Only the flag changes: the follow-up stays, so the line goes from measuring to measured
        // and keeps its figure.
        followUp.measuring = false;
        setFollowUp(followUp);
    }
    // One last forced check brings the snapshot and the rows in line with the image after the
    // wait; it is skipped if the state is gone.
    if (task->state) check(*task->state, true);
}

}  // namespace velmora
