#include "Action/ActionEngine.hpp"
#include "Action/NeverReclaimedError.hpp"
#include "Action/UndoLogWriteError.hpp"

#include <fmt/format.h>

#include "Clones/DuplicateActionError.hpp"
#include "Model/CleanCommandExecutorError.hpp"
#include "Model/DescribeError.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

struct RunState {
    std::vector<ReclaimPlanItem> succeeded;
    std::vector<ReclaimItemFailure> failed;
    std::vector<ReclaimPlanItem> alreadyGone;
    std::vector<WorktreeRemovalRecord> worktrees;
    std::map<std::string, std::string> trashURLs;
};

bool isFileMissing(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TrashError& trash) {
        return trash.kind() == TrashError::Kind::fileMissing;
    } catch (...) {
        return false;
    }
}

// Executors report Trash locations as paths or as file URLs.
std::string asURL(const std::string& location) {
    return location.starts_with('/') ? ReclaimPlanItem::fileURL(location) : location;
}

}  // namespace

ActionEngine::ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now, Logger& log)
    : executor_(std::move(executor)), undoLog_(std::move(undoLog)), now_(std::move(now)), log_(log) {}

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
    // The entry as it stands. While the run goes on it is marked interrupted
    // and names the item about to run among the failures, so that a run cut
    // off by a kill still tells which item may have moved.
    auto entryNow = [&](bool interrupted, const ReclaimPlanItem* next) {
        UndoLogEntry entry;
        entry.planId = plan.id;
        entry.scanId = plan.scanId;
        entry.createdAt = now_();
        entry.mode = mode;
        entry.succeededItems = run.succeeded;
        entry.failedItems = run.failed;
        if (next) entry.failedItems.push_back({*next, interruptedItemDescription(), true});
        entry.trashURLs = run.trashURLs;
        entry.worktreeRemovals = run.worktrees;
        entry.interrupted = interrupted;
        return entry;
    };
    auto nextItem = [&](std::size_t i) { return i < plan.items.size() ? &plan.items[i] : nullptr; };
    // The record comes first: a run that cannot be recorded moves nothing.
    undoLog_->save(entryNow(true, stop.stop_requested() ? nullptr : nextItem(0)));

    std::vector<ReclaimPlanItem> notRun;
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        if (stop.stop_requested()) {
            notRun.assign(plan.items.begin() + static_cast<std::ptrdiff_t>(i), plan.items.end());
            break;
        }
        const auto& item = plan.items[i];
        try {
            refuseIfNeeded(item);
            const CleanCommandResult outcome = executor_(item.cleanCommand, item.path);
            if (const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&outcome.value)) {
                run.trashURLs[item.path] = asURL(trashed->trashURL);
            } else if (const auto* removal = std::get_if<WorktreeRemovalRecord>(&outcome.value)) {
                run.worktrees.push_back(*removal);
            }
            run.succeeded.push_back(item);
        } catch (...) {
            const auto error = std::current_exception();
            if (isFileMissing(error)) {
                run.alreadyGone.push_back(item);
            } else {
                const std::string description = errorDescription(error);
                log_.error(fmt::format("reclaim item failed at {}: {}", item.filePath().value_or(item.path),
                                       description));
                run.failed.push_back({item, description, isRetriable(error)});
            }
        }
        if (i + 1 == plan.items.size()) break;  // the final entry follows
        try {
            undoLog_->save(entryNow(true, stop.stop_requested() ? nullptr : nextItem(i + 1)));
        } catch (...) {
            // What runs from here on could not be recorded: stop.
            log_.error(
                fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
            notRun.assign(plan.items.begin() + static_cast<std::ptrdiff_t>(i) + 1, plan.items.end());
            break;
        }
    }
    ReclaimResult result{plan.id, mode, run.succeeded, run.failed, run.alreadyGone, run.trashURLs, notRun};
    try {
        undoLog_->save(entryNow(result.interrupted(), nullptr));
    } catch (...) {
        // The items ran and their progress row is in the undo log: their
        // result goes with the error, so what moved is still shown.
        throw UndoLogWriteError(errorDescription(std::current_exception()), std::move(result), true);
    }
    return result;
}

std::string ActionEngine::interruptedItemDescription() {
    return "The run was stopped while this item was being reclaimed; it may have moved.";
}

}  // namespace velmora
