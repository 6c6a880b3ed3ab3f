// One reclaim session's steps.
#include "State/ReclaimSession.hpp"

#include <QPointer>

#include <utility>

#include "Action/ReclaimRunError.hpp"
#include "State/Detached.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Falls back to the shared activity when the host names none. perform() and finishStep() both
// resolve it through here, so a step registers with and asks the same activity as long as the host
// it carries stays the same.
ReclaimActivity& activityOf(const ReclaimSessionHost& host) {
    return host.activity != nullptr ? *host.activity : ReclaimActivity::shared();
}

ReclaimLedgerSession::Context ledgerContext(const ReclaimSessionHost& host) {
    return {host.store, host.pool};
}

}  // namespace

// What a step's job hands back: the readings around it and its output, or
// the error it ended with (a failed undo-log write still has an outcome).
struct ReclaimSession::StepResult {
    std::optional<FreeSpaceReading> before;
    std::optional<FreeSpaceReading> after;
    std::optional<StepOutput> output;
    std::optional<std::string> error;
};

// One index update in flight, shared by indexJob_ and the update's completion. The completion
// compares its own pointer with indexJob_ to learn whether it is still the latest, so a new update
// needs a new object and must not reuse this one.
struct ReclaimSession::IndexJob {
    bool done = false;
    ReclaimOutcome result;
    // Steps that wait for this update before they start.
    std::vector<std::function<void(const ReclaimOutcome&)>> waiters;
};

ReclaimSessionHost ReclaimSessionHost::of(VelmoraAppState& state) {
    ReclaimSessionHost host;
    host.pool = state.pool();
    // Both refreshes below capture the state by reference, so they are valid only while it lives.
    // Naming it as the context as well lets finishStep() check that before it calls them late.
    host.context = &state;
    host.store = state.sharedStore();
    host.refreshVolumeAfterFreeing = [&state] { state.refreshVolumeAfterFreeing(); };
    host.reclaimChangedIndex = [&state](std::function<void()> done) {
        state.reclaimChangedIndex(std::move(done));
    };
    // The activity is left null here, which activityOf() resolves to the shared one.
    return host;
}

std::shared_ptr<ReclaimSession> ReclaimSession::make(ReclaimPlan plan,
                                                     std::optional<AppRemovalPlan> appRemoval,
                                                     ReclaimLedgerSession::Options ledger) {
    // The constructor is private, so std::make_shared cannot reach it. The session has to be owned
    // by a shared_ptr from the start, because perform() calls shared_from_this().
    return std::shared_ptr<ReclaimSession>(new ReclaimSession(std::move(plan), std::move(appRemoval),
                                                              ReclaimLedgerSession::make(std::move(ledger))));
}

ReclaimSession::ReclaimSession(ReclaimPlan plan, std::optional<AppRemovalPlan> appRemoval,
                               std::shared_ptr<ReclaimLedgerSession> ledger)
    : plan_(std::move(plan)), appRemoval_(std::move(appRemoval)), ledger_(std::move(ledger)) {}

void ReclaimSession::setBusy(std::optional<Busy> value) {
    // The setters compare before they assign, so writing an equal value emits nothing. They share
    // one signal without arguments, and a listener has to read back the properties it cares about.
    if (value == busy_) return;
    busy_ = value;
    Q_EMIT changed();
}

void ReclaimSession::setOutcome(std::optional<ReclaimOutcome> value) {
    if (value == outcome_) return;
    outcome_ = std::move(value);
    Q_EMIT changed();
}

void ReclaimSession::setUndoResult(std::optional<ReclaimUndoResult> value) {
    if (value == undoResult_) return;
    undoResult_ = std::move(value);
    Q_EMIT changed();
}

void ReclaimSession::setErrorMessage(std::optional<std::string> value) {
    if (value == errorMessage_) return;
    errorMessage_ = std::move(value);
    Q_EMIT changed();
}

void ReclaimSession::setUpdatingTotals(bool value) {
    if (value == updatingTotals_) return;
    updatingTotals_ = value;
    Q_EMIT changed();
}

void ReclaimSession::setSeen(bool value) {
    if (value == seen_) return;
    seen_ = value;
    Q_EMIT changed();
}

QString ReclaimSession::busyText() const {
    if (!busy_) return {};
    switch (*busy_) {
        case Busy::running:
            return QStringLiteral("running");
        case Busy::retrying:
            return QStringLiteral("retrying");
        case Busy::undoing:
            return QStringLiteral("undoing");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return {};
}

void ReclaimSession::run(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host) {
    perform(Busy::running, std::move(runner), host,
            [](ReclaimStepRunner& steps, const ReclaimOutcome&, const ReclaimPlan& plan) {
                // A run ignores the earlier outcome and executes the whole plan. The empty second
                // member matters: finishStep() tells an undo from a run or retry by whether an
                // undo result is present, not by the Busy kind.
                return StepOutput{steps.execute(plan), std::nullopt};
            });
}

void ReclaimSession::retry(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host) {
    perform(Busy::retrying, std::move(runner), host,
            [](ReclaimStepRunner& steps, const ReclaimOutcome& base, const ReclaimPlan&) {
                return StepOutput{steps.executeRetry(base), std::nullopt};
            });
}

void ReclaimSession::undo(std::shared_ptr<ReclaimStepRunner> runner, const ReclaimSessionHost& host) {
    perform(Busy::undoing, std::move(runner), host,
            [](ReclaimStepRunner& steps, const ReclaimOutcome& base, const ReclaimPlan&) {
                // The runner gives the outcome after the undo and a report of the undo itself.
                // Passing on the report is what sends finishStep() down its undo branch.
                auto undone = steps.undo(base);
                return StepOutput{std::move(undone.outcome), std::move(undone.result)};
            });
}

void ReclaimSession::perform(Busy kind, std::shared_ptr<ReclaimStepRunner> runner,
                             const ReclaimSessionHost& host, Work work) {
    // The check comes first, so a refused call leaves the error line and the activity as they are.
    // Busy is then set even when the step only queues behind an index update, which keeps a second
    // step from queueing beside it.
    if (busy_) return;
    setBusy(kind);
    setErrorMessage(std::nullopt);
    activityOf(host).setSession(shared_from_this());

    // A step never starts from an outcome whose index edits are still pending.
    if (indexJob_ && !indexJob_->done) {
        // The waiter holds its own copies of the runner, the host and the work, since the
        // arguments of this call are gone when it runs. It gets the updated outcome, or the
        // earlier one if the update failed, so the step starts either way.
        indexJob_->waiters.push_back(
            [self = shared_from_this(), kind, runner, host, work](const ReclaimOutcome& updated) {
                self->setOutcome(updated);
                self->startStep(kind, runner, host, work, updated);
            });
        return;
    }
    // Before the first run the base is an empty outcome for the plan's scan. It has no plan ids,
    // so a first run that adds one id counts as new in finishStep().
    ReclaimOutcome base = outcome_ ? *outcome_ : ReclaimOutcome(plan_.scanId, {});
    startStep(kind, std::move(runner), host, std::move(work), std::move(base));
}

void ReclaimSession::startStep(Busy kind, std::shared_ptr<ReclaimStepRunner> runner,
                               const ReclaimSessionHost& host, Work work, ReclaimOutcome base) {
    // What the ledger records: a retry covers only the items it runs again.
    std::set<std::string> paths;
    if (kind == Busy::retrying) {
        for (const auto& entry : base.retriable()) paths.insert(entry.item.path);
    } else {
        for (const auto& item : plan_.items) paths.insert(item.path);
    }
    // An undo takes no free-space readings, so both stay empty.
    const bool measure = kind != Busy::undoing;
    runDetached(
        host.pool, host.context,
        [meter = ledger_->meter(), runner, base, plan = plan_, work = std::move(work), measure] {
            // The job works on copies of the base and the plan and on a meter taken beforehand, so
            // it reads no session field from the worker thread.
            StepResult result;
            if (measure) result.before = meter.read();
            // Exceptions are caught inside the job so that the reading taken before the step
            // survives a failure and the one after it is still taken.
            try {
                result.output = work(*runner, base, plan);
            } catch (const ReclaimRunError& error) {
                // The items ran; only their record failed.
                result.output = StepOutput{error.outcome(), std::nullopt};
                // Here the output and the error are both set: finishStep() shows the message and
                // still keeps the outcome of what ran. The handler below sets only the error,
                // which leaves the previous outcome in place.
                result.error = error.what();
            } catch (...) {
                result.error = DetachedFailure::describeCurrent();
            }
            // The second reading is worth taking only with a first one to compare it to.
            if (result.before) result.after = meter.read();
            return result;
        },
        [self = shared_from_this(), runner, host, base,
         paths = std::move(paths)](DetachedResult<StepResult> done) {
            // The meter reads outside the try, so the job itself can still fail. That becomes a
            // result with nothing but an error, and finishStep() runs all the same and clears the
            // busy state.
            StepResult result = std::move(done).valueOr(StepResult{{}, {}, {}, done.error()});
            self->finishStep(runner, host, base, paths, std::move(result));
        });
}

void ReclaimSession::finishStep(const std::shared_ptr<ReclaimStepRunner>& runner,
                                const ReclaimSessionHost& host, const ReclaimOutcome& base,
                                const std::set<std::string>& paths, StepResult result) {
    if (result.error) setErrorMessage(result.error);
    std::optional<std::string> stepPlanId;
    std::optional<ReclaimOutcome> produced;
    std::optional<ReclaimUndoResult> undone;
    if (result.output && result.output->undo) {
        setUndoResult(result.output->undo);
        undone = result.output->undo;
        produced = std::move(result.output->outcome);
    } else if (result.output) {
        // This refers into result.output, so the ledger has to read it before the outcome is moved
        // out below.
        const ReclaimOutcome& ran = result.output->outcome;
        setUndoResult(std::nullopt);
        // Only a run with a new undo-log entry is recorded in the ledger.
        if (ran.planIds.size() > base.planIds.size()) {
            // With one id in the base and two in the new outcome, the step is recorded under the
            // second. With one in both, stepPlanId stays empty and the ledger is not told of a
            // settled index later either.
            stepPlanId = ran.planIds.back();
            ledger_->attemptRan(*stepPlanId, paths, result.before, result.after, ran, ledgerContext(host));
        }
        produced = std::move(result.output->outcome);
    }
    // The outcome is set before busy is cleared, so a listener that sees the session idle already
    // finds the new outcome. When the step produced none, the old one stays.
    if (produced) setOutcome(produced);
    setBusy(std::nullopt);
    // An outcome counts as seen at once only if the activity is showing this very session.
    setSeen(activityOf(host).isShowing(*this));

    // With index edits pending, the second job takes over: it settles the ledger and reloads the
    // pages when it ends, so the direct path below must not run as well.
    if (produced && produced->isUpdatingIndex()) {
        updateIndex(runner, host, *produced, std::move(stepPlanId));
        return;
    }
    if (stepPlanId && produced) ledger_->indexSettled(*stepPlanId, *produced, ledgerContext(host));
    // The refresh may come back after the ledger's write, when the host may
    // be gone: it runs only while the host's context lives.
    const auto refresh = [host, alive = QPointer<QObject>(host.context)] {
        // A host without a context gets no refresh here, because the pointer is then null from the
        // start.
        if (!alive) return;
        if (host.refreshVolumeAfterFreeing) host.refreshVolumeAfterFreeing();
        if (host.reclaimChangedIndex) host.reclaimChangedIndex({});
    };
    // After an undo the pages reload once the ledger knows what came back,
    // so that the reclaimed totals they read leave it out.
    if (undone) {
        ledger_->undone(*undone, produced ? produced->planIds : base.planIds, ledgerContext(host), refresh);
        return;
    }
    refresh();
}

void ReclaimSession::updateIndex(const std::shared_ptr<ReclaimStepRunner>& runner,
                                 const ReclaimSessionHost& host, const ReclaimOutcome& outcome,
                                 std::optional<std::string> planId) {
    // The volume figure need not wait for the index, so it is refreshed now; the pages read the
    // index and are reloaded only when the update has ended.
    if (host.refreshVolumeAfterFreeing) host.refreshVolumeAfterFreeing();
    setUpdatingTotals(true);
    auto job = std::make_shared<IndexJob>();
    indexJob_ = job;
    runDetached(
        host.pool, host.context, [runner, outcome] { return runner->updateIndex(outcome); },
        [self = shared_from_this(), host, job, outcome, planId](DetachedResult<ReclaimOutcome> done) {
            // A failed update hands on the outcome it was given, so the ledger and the waiting
            // steps still get an answer.
            ReclaimOutcome updated = std::move(done).valueOr(outcome);
            if (planId) self->ledger_->indexSettled(*planId, updated, ledgerContext(host));
            // Marked done before the waiters are taken out below. From here on perform() starts
            // its step directly instead of adding it to a list that is not read again.
            job->done = true;
            job->result = updated;
            // An update that a newer one overtook leaves both fields alone.
            if (self->indexJob_ == job) {
                self->setOutcome(updated);
                self->setUpdatingTotals(false);
            }
            if (host.reclaimChangedIndex) host.reclaimChangedIndex({});
            // The list is moved out first, so nothing a waiter sets off can change the vector
            // being iterated.
            auto waiters = std::move(job->waiters);
            for (auto& waiter : waiters) waiter(updated);
        });
}

}  // namespace velmora
