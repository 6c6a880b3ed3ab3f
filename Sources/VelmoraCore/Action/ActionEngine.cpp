#include "Action/ActionEngine.hpp"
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
    } catch (...) {
        return true;
    }
}

std::string ActionEngine::errorDescription(const std::exception_ptr& error) {
    return describeError(error);
}

ReclaimResult ActionEngine::execute(const ReclaimPlan& plan, ReclaimMode mode) {
    RunState run;
    bool progressSaved = false;
    auto entryNow = [&] {
        return UndoLogEntry{std::nullopt, plan.id,       plan.scanId,   now_(),      mode,
                            run.succeeded, run.failed, run.trashURLs, run.worktrees};
    };
    for (const auto& item : plan.items) {
        try {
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
                continue;
            }
            const std::string description = errorDescription(error);
            log_.error(fmt::format("reclaim item failed at {}: {}", item.filePath().value_or(item.path), description));
            run.failed.push_back({item, description, isRetriable(error)});
            continue;
        }
        if (item.cleanCommand.kind == CleanCommand::Kind::duplicate &&
            item.cleanCommand.mode == DuplicateMode::clone) {
            try {
                undoLog_->save(entryNow());
                progressSaved = true;
            } catch (...) {
                log_.error(fmt::format("undo progress row failed: {}", errorDescription(std::current_exception())));
            }
        }
    }
    ReclaimResult result{plan.id, mode, run.succeeded, run.failed, run.alreadyGone, run.trashURLs};
    const UndoLogEntry entry = entryNow();
    try {
        if (progressSaved) {
            undoLog_->save(entry);
        } else {
            undoLog_->record(entry);
        }
    } catch (...) {
        // The items ran: their result goes with the error, so what moved is still shown.
        throw UndoLogWriteError(errorDescription(std::current_exception()), std::move(result), progressSaved);
    }
    return result;
}

}  // namespace velmora
