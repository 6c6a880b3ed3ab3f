#include "Action/ActionEngine.hpp"
#include "Action/FlatpakPlanItems.hpp"
#include "Action/UndoLogWriteError.hpp"

#include <fmt/format.h>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Model/ChangedItemError.hpp"
#include "Model/DescribeError.hpp"
#include "Model/NeverReclaimedError.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

bool isFileMissing(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TrashError& trash) {
        return trash.kind() == TrashError::Kind::fileMissing;
    } catch (...) {
        return false;
    }
}

// What a deletion stopped part-way had deleted: its bytes and its paths
// relative to the item; nothing for other errors.
struct DeletedPartWay {
    int64_t bytes = 0;
    std::vector<std::string> paths;
};
std::optional<DeletedPartWay> deletedPartWay(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RemovalStopped& stopped) {
        if (stopped.deletedEntries() > 0)
            return DeletedPartWay{stopped.deletedBytes(), stopped.removedPaths()};
    } catch (...) {
    }
    return std::nullopt;
}

// Executors report Trash locations as paths or as file URLs.
std::string asURL(const std::string& location) {
    return location.starts_with('/') ? ReclaimPlanItem::fileURL(location) : location;
}

}  // namespace

ActionEngine::ActionEngine(ItemExecutor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now,
                           Logger& log)
    : executor_(std::move(executor)), undoLog_(std::move(undoLog)), now_(std::move(now)), log_(log) {}

ActionEngine::ActionEngine(StoppableExecutor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now,
                           Logger& log)
    : ActionEngine(ofItems(std::move(executor)), std::move(undoLog), std::move(now), log) {}

ActionEngine::ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now, Logger& log)
    : ActionEngine(stoppable(std::move(executor)), std::move(undoLog), std::move(now), log) {}

ActionEngine::StoppableExecutor ActionEngine::stoppable(Executor executor) {
    return [executor = std::move(executor)](const CleanCommand& command, const std::string& url,
                                            std::stop_token) { return executor(command, url); };
}

ActionEngine::ItemExecutor ActionEngine::ofItems(StoppableExecutor executor) {
    return [executor = std::move(executor)](const ReclaimPlanItem& item, std::stop_token stop) {
        return executor(item.cleanCommand, item.path, std::move(stop));
    };
}

bool ActionEngine::isRetriable(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CleanCommandExecutorError& executor) {
        return executor.kind() != CleanCommandExecutorError::Kind::forbiddenGitCommand &&
               executor.kind() != CleanCommandExecutorError::Kind::forbiddenDockerCommand;
    } catch (const DuplicateActionError& duplicate) {
        return duplicate.isRetriable();
    } catch (const NeverReclaimedError&) {
        return false;
    } catch (const ChangedItemError&) {
        return false;
    } catch (...) {
        return true;
    }
}

void ActionEngine::refuseIfNeeded(const ReclaimPlanItem& item) const {
    if (!refusal_) return;
    if (auto sentence = refusal_(item)) throw NeverReclaimedError(*sentence);
}

std::string ActionEngine::errorDescription(const std::exception_ptr& error) {
    return describeError(error);
}

namespace {

// The item the run goes on with after the first `done` items, unless it stops.
std::optional<ReclaimPlanItem> nextItem(const ReclaimPlan& plan, std::size_t done,
                                        const std::stop_token& stop) {
    if (done >= plan.items.size() || stop.stop_requested()) return std::nullopt;
    return plan.items[done];
}

std::vector<ReclaimPlanItem> listOf(const std::optional<ReclaimPlanItem>& item) {
    return item ? std::vector<ReclaimPlanItem>{*item} : std::vector<ReclaimPlanItem>{};
}

}  // namespace

ReclaimResult ActionEngine::execute(const ReclaimPlan& plan, ReclaimMode mode, std::stop_token stop) {
    RunState run;
    run.planId = plan.id;
    // The entry as it stands. While the run goes on it is marked interrupted
    // and names the items in flight (the item about to run, the Trash moves
    // about to be carried out) among the failures, so that a run cut off by
    // a kill or a power cut still tells which items may have moved.
    run.entryNow = [&](bool interrupted, const std::vector<ReclaimPlanItem>& inFlight) {
        UndoLogEntry entry = run.record;
        entry.planId = plan.id;
        entry.scanId = plan.scanId;
        entry.createdAt = now_();
        entry.mode = mode;
        for (const auto& item : inFlight)
            entry.failedItems.push_back({item, interruptedItemDescription(), true});
        entry.interrupted = interrupted;
        return entry;
    };
    // The record comes first: a run that cannot be recorded moves nothing.
    undoLog_->save(run.entryNow(true, listOf(nextItem(plan, 0, stop))));
    // Moves staged and not carried out, when something throws past the run, leave no info file behind.
    struct Withdraw {
        TrashMoveBatch* batch;
        ~Withdraw() {
            if (batch) batch->withdraw();
        }
    } withdraw{batch_.get()};
    const std::size_t started = runItems(plan, run, stop);
    // A stop that comes from here on finds every item run: the run is not interrupted by it.
    const bool stopped = stop.stop_requested();
    if (!run.pending.empty()) carryOutBatch(run, {});
    run.notRun.insert(run.notRun.end(), plan.items.begin() + static_cast<std::ptrdiff_t>(started),
                      plan.items.end());
    return finished(mode, run, stopped);
}

std::size_t ActionEngine::runItems(const ReclaimPlan& plan, RunState& run,
                                   const std::stop_token& stop) const {
    // An application's data stays while the application does.
    const auto flatpak = FlatpakInstallations::system();
    std::size_t started = 0;  // the items run, or found not to be run
    for (; started < plan.items.size() && run.recording; ++started) {
        const auto& item = plan.items[started];
        // A batch holds Trash moves that follow one another: a stop, or an
        // item of another kind, carries it out first.
        if (!run.pending.empty() &&
            (stop.stop_requested() || item.cleanCommand.kind != CleanCommand::Kind::removeDirectory)) {
            carryOutBatch(run, listOf(nextItem(plan, started, stop)));
            if (!run.recording) break;
        }
        if (stop.stop_requested()) break;
        bool staged = false;
        UndoLogStep step =
            runItem(item, FlatpakPlanItems::withheldData(item, plan.items, flatpak), run, stop, staged);
        const auto next = nextItem(plan, started + 1, stop);
        if (staged || !run.pending.empty()) {
            // Its step waits for the batch, to be recorded in plan order.
            if (staged && batch_->size() == 1) run.batchOpenedAt = now_();
            run.pending.push_back({item, std::move(step), staged});
            if (batchIsDue(run)) carryOutBatch(run, listOf(next));
        } else {
            record(run, std::move(step), next);
        }
    }
    return started;
}

void ActionEngine::record(RunState& run, UndoLogStep step, const std::optional<ReclaimPlanItem>& next) const {
    step.addTo(run.record);
    if (next) step.next = *next;
    try {
        // Only the item's step is appended: the whole entry is written once, at the end.
        undoLog_->saveStep(run.planId, step, [&] { return run.entryNow(true, step.inFlight()); });
    } catch (...) {
        // What runs from here on could not be recorded: stop.
        log_.error(fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
        run.recording = false;
    }
}

ReclaimResult ActionEngine::finished(ReclaimMode mode, RunState& run, bool stopped) const {
    const UndoLogEntry& record = run.record;
    ReclaimResult result{run.planId,
                         mode,
                         record.succeededItems,
                         record.failedItems,
                         run.alreadyGone,
                         record.trashURLs,
                         run.notRun,
                         record.freedBytes,
                         stopped};
    result.partlyRemoved = std::move(run.partlyRemoved);
    result.measuredInPart = std::move(run.measuredInPart);
    try {
        undoLog_->save(run.entryNow(result.interrupted(), {}));
    } catch (...) {
        // The items ran and their progress row is in the undo log: their
        // result goes with the error, so what moved is still shown.
        throw UndoLogWriteError(errorDescription(std::current_exception()), std::move(result), true);
    }
    return result;
}

bool ActionEngine::batchIsDue(const RunState& run) const {
    if (batch_->size() == 0) return false;
    if (batch_->size() >= itemsPerBatch_) return true;
    // A clock set back counts as the time passed.
    const auto now = now_();
    return now - run.batchOpenedAt >= batchTime || now < run.batchOpenedAt;
}

// The batch's Trash moves, in an order that a power cut cannot break: the
// record names the items as moving and the places they take, their info
// files are written and made durable, the items are renamed, the renames
// are made durable, and the record takes the batch's steps, each record
// write on the disk before the next step. So every info file a cut leaves
// without its item is at a place the record names, and the next run takes
// it back. A failed sync of the info files moves nothing (the items fail,
// their info files go); a record that cannot be written stops the run.
void ActionEngine::carryOutBatch(RunState& run, const std::vector<ReclaimPlanItem>& next) const {
    std::vector<PendingStep> pending = std::move(run.pending);
    run.pending.clear();
    if (batch_->size() > 0 && !moveBatch(run, pending)) return;
    std::vector<UndoLogStep> steps;
    for (auto& waiting : pending) {
        waiting.step.addTo(run.record);
        steps.push_back(std::move(waiting.step));
    }
    if (!next.empty()) steps.back().next = next.front();
    try {
        undoLog_->saveStepsDurably(run.planId, steps, [&] { return run.entryNow(true, next); });
    } catch (...) {
        log_.error(fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
        run.recording = false;
    }
}

bool ActionEngine::moveBatch(RunState& run, std::vector<PendingStep>& pending) const {
    if (!recordMoving(run, pending)) return false;
    try {
        batch_->syncInfo();
    } catch (const std::system_error& error) {
        batch_->withdraw();
        for (auto& waiting : pending) {
            if (!waiting.staged) continue;
            const auto path = waiting.item.filePath().value_or(waiting.item.path);
            failed(waiting, std::make_exception_ptr(TrashError::cannotMove(path, error.code().value())));
        }
        return true;
    }
    const auto outcomes = batch_->move();
    try {
        batch_->syncMoves();
    } catch (const std::system_error& error) {
        // The items moved: their record is still written.
        log_.error(
            fmt::format("the moves to the Trash could not be synced to disk: {}", error.code().message()));
    }
    std::size_t k = 0;
    for (auto& waiting : pending)
        if (waiting.staged) endMove(run, waiting, outcomes.at(k++));
    return true;
}

bool ActionEngine::recordMoving(RunState& run, std::vector<PendingStep>& pending) const {
    std::vector<ReclaimPlanItem> moving;
    std::vector<std::string> places;
    for (const auto& waiting : pending) {
        if (!waiting.staged) continue;
        moving.push_back(waiting.item);
        places.push_back(waiting.step.trashURL.value_or(""));
    }
    try {
        UndoLogStep step;
        step.moving = moving;
        step.movingTo = places;
        undoLog_->saveStepsDurably(run.planId, {step}, [&] { return run.entryNow(true, moving); });
        return true;
    } catch (...) {
        // Nothing of the batch moves when the record cannot say it may.
        log_.error(fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
        batch_->withdraw();
        for (const auto& waiting : pending)
            if (!waiting.staged) waiting.step.addTo(run.record);
        run.notRun.insert(run.notRun.end(), moving.begin(), moving.end());
        run.recording = false;
        return false;
    }
}

void ActionEngine::endMove(RunState& run, PendingStep& waiting,
                           const TrashMoveBatch::Outcome& outcome) const {
    if (!outcome.error) {
        waiting.step.trashURL = asURL(outcome.place);
        // What moved, measured in its place, not what the plan said.
        waiting.step.freedBytes = outcome.movedBytes;
        if (!outcome.measuredWhole) run.measuredInPart.insert(waiting.item.path);
    } else if (isFileMissing(outcome.error)) {
        run.alreadyGone.push_back(waiting.item);
        waiting.step = UndoLogStep{};
    } else {
        failed(waiting, outcome.error);
    }
}

void ActionEngine::failed(PendingStep& waiting, const std::exception_ptr& error) const {
    const std::string description = errorDescription(error);
    log_.error(fmt::format("reclaim item failed at {}: {}",
                           waiting.item.filePath().value_or(waiting.item.path), description));
    waiting.step = UndoLogStep{};
    waiting.step.failed = ReclaimItemFailure{waiting.item, description, isRetriable(error)};
}

UndoLogStep ActionEngine::runItem(const ReclaimPlanItem& item, std::optional<std::string> withheld,
                                  RunState& run, const std::stop_token& stop, bool& staged) const {
    UndoLogStep step;
    try {
        refuseIfNeeded(item);
        // A Flatpak application's data stays when its uninstall failed or is
        // not in the plan; it is not retried on its own, or a retry would
        // move it without the uninstall.
        auto blocked = FlatpakPlanItems::blockedBy(item, run.record.failedItems);
        if (!blocked) blocked = std::move(withheld);
        if (blocked) {
            log_.error(fmt::format("reclaim item left alone at {}: {}", item.filePath().value_or(item.path),
                                   *blocked));
            step.failed = ReclaimItemFailure{item, *blocked, false};
            return step;
        }
        const CleanCommandResult outcome = executor_(item, stop);
        if (const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&outcome.value)) {
            // A staged move waits for its batch, which only this engine carries out.
            if (trashed->staged && !batch_) throw TrashError::cannotMove(trashed->originalURL);
            staged = trashed->staged;
            step.trashURL = asURL(trashed->trashURL);
        } else if (const auto* removal = std::get_if<WorktreeRemovalRecord>(&outcome.value)) {
            step.worktree = *removal;
        } else if (const auto* exited = std::get_if<CleanCommandResult::ShellExited>(&outcome.value)) {
            step.freedBytes = exited->reportedFreedBytes;
        } else if (const auto* deleted = std::get_if<CleanCommandResult::Deleted>(&outcome.value)) {
            // What the deletion measured, not what the plan said.
            step.freedBytes = deleted->deletedBytes;
        }
        step.succeeded = item;
    } catch (...) {
        const auto error = std::current_exception();
        if (isFileMissing(error)) {
            run.alreadyGone.push_back(item);
            return step;
        }
        const std::string description = errorDescription(error);
        log_.error(
            fmt::format("reclaim item failed at {}: {}", item.filePath().value_or(item.path), description));
        step.failed = ReclaimItemFailure{item, description, isRetriable(error)};
        if (auto partWay = deletedPartWay(error)) {
            step.freedBytes = partWay->bytes;
            run.partlyRemoved[item.path] = std::move(partWay->paths);
        }
    }
    return step;
}

std::string ActionEngine::interruptedItemDescription() {
    return UndoLogEntry::interruptedItemDescription();
}

}  // namespace velmora
