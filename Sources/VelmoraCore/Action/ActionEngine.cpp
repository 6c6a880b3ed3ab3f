#include "Action/ActionEngine.hpp"
#include "Action/FlatpakPlanItems.hpp"
#include "Action/UndoLogWriteError.hpp"

#include <fmt/format.h>

#include "CleanCommandValues/CleanCommandExecutorError.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Model/DescribeError.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/NeverReclaimedError.hpp"
#include "Trash/FreedesktopTrash.hpp"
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

ActionEngine::ActionEngine(StoppableExecutor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now,
                           Logger& log)
    : executor_(std::move(executor)),
      undoLog_(std::move(undoLog)),
      now_(std::move(now)),
      log_(log),
      flush_(&FreedesktopTrash::flush) {}

ActionEngine::ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now, Logger& log)
    : ActionEngine(stoppable(std::move(executor)), std::move(undoLog), std::move(now), log) {}

ActionEngine::StoppableExecutor ActionEngine::stoppable(Executor executor) {
    return [executor = std::move(executor)](const CleanCommand& command, const std::string& url,
                                            std::stop_token) { return executor(command, url); };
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

ReclaimResult ActionEngine::execute(const ReclaimPlan& plan, ReclaimMode mode, std::stop_token stop) {
    RunState run;
    run.flushedAt = now_();
    // The entry as it stands. While the run goes on it is marked interrupted
    // and names the item about to run among the failures, so that a run cut
    // off by a kill still tells which item may have moved.
    auto entryNow = [&](bool interrupted, const ReclaimPlanItem* next) {
        UndoLogEntry entry = run.record;
        entry.planId = plan.id;
        entry.scanId = plan.scanId;
        entry.createdAt = now_();
        entry.mode = mode;
        if (next) entry.failedItems.push_back({*next, interruptedItemDescription(), true});
        entry.interrupted = interrupted;
        return entry;
    };
    auto nextItem = [&](std::size_t i) { return i < plan.items.size() ? &plan.items[i] : nullptr; };
    // The record comes first: a run that cannot be recorded moves nothing.
    undoLog_->save(entryNow(true, stop.stop_requested() ? nullptr : nextItem(0)));

    // An application's data stays while the application does.
    const auto flatpak = FlatpakInstallations::system();
    std::vector<ReclaimPlanItem> notRun;
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        if (stop.stop_requested()) {
            notRun.assign(plan.items.begin() + static_cast<std::ptrdiff_t>(i), plan.items.end());
            break;
        }
        const auto& item = plan.items[i];
        UndoLogStep step =
            runItem(item, FlatpakPlanItems::withheldData(item, plan.items, flatpak), run, stop);
        step.addTo(run.record);
        const ReclaimPlanItem* next = stop.stop_requested() ? nullptr : nextItem(i + 1);
        if (next) step.next = *next;
        try {
            // Only the item's step is appended: the whole entry is written once, at the end.
            undoLog_->saveStep(plan.id, step, [&] { return entryNow(true, next); });
        } catch (...) {
            // What runs from here on could not be recorded: stop.
            log_.error(
                fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
            notRun.assign(plan.items.begin() + static_cast<std::ptrdiff_t>(i) + 1, plan.items.end());
            break;
        }
        // A clock set back counts as a second passed.
        const auto now = now_();
        if (now - run.flushedAt >= std::chrono::seconds(1) || now < run.flushedAt) flushTrash(run);
    }
    // A stop that comes from here on finds every item run: the run is not interrupted by it.
    const bool stopped = stop.stop_requested();
    flushTrash(run);
    const UndoLogEntry& record = run.record;
    ReclaimResult result{plan.id,
                         mode,
                         record.succeededItems,
                         record.failedItems,
                         run.alreadyGone,
                         record.trashURLs,
                         notRun,
                         record.freedBytes,
                         stopped};
    result.partlyRemoved = std::move(run.partlyRemoved);
    try {
        undoLog_->save(entryNow(result.interrupted(), nullptr));
    } catch (...) {
        // The items ran and their progress row is in the undo log: their
        // result goes with the error, so what moved is still shown.
        throw UndoLogWriteError(errorDescription(std::current_exception()), std::move(result), true);
    }
    return result;
}

// Info files are not synced item by item (one disk flush per item would
// make a long run several times slower): the Trash file systems of the moves
// since the last flush are flushed once a second of the run has passed, and
// once more before the record is finished. So a crash or a power loss can
// lose at most the info files of the last second of moves (those items then
// lie nameless in the Trash); undo puts them back from their places in the
// Trash, which needs no info file. A flush that fails or throws is logged and
// the run goes on: its items have moved, and its record must still be
// written.
void ActionEngine::flushTrash(RunState& run) const {
    if (run.unflushed.empty() || !flush_) return;
    try {
        if (!flush_(run.unflushed)) log_.error("the Trash could not be flushed to disk");
    } catch (...) {
        log_.error(fmt::format("the Trash could not be flushed to disk: {}",
                               errorDescription(std::current_exception())));
    }
    run.unflushed.clear();
    run.flushedAt = now_();
}

UndoLogStep ActionEngine::runItem(const ReclaimPlanItem& item, std::optional<std::string> withheld,
                                  RunState& run, const std::stop_token& stop) const {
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
        const CleanCommandResult outcome = executor_(item.cleanCommand, item.path, stop);
        if (const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&outcome.value)) {
            step.trashURL = asURL(trashed->trashURL);
            if (auto path = FileURLPath::of(*step.trashURL)) run.unflushed.push_back(std::move(*path));
        } else if (const auto* removal = std::get_if<WorktreeRemovalRecord>(&outcome.value)) {
            step.worktree = *removal;
        } else if (const auto* exited = std::get_if<CleanCommandResult::ShellExited>(&outcome.value)) {
            step.freedBytes = exited->reportedFreedBytes;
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
