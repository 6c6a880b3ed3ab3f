/*
 * Runs one worktree operation against the repository as it is now, not as it was when planned.
 * Each operation reloads the repository and collects its objections before git changes anything;
 * unlock and remove also look up and inspect their worktree entry. A refusal leaves by exception,
 * so a returned result means the requested git command succeeded.
 */
#include "CleanCommands/WorktreeGitRunner.hpp"

#include <fmt/format.h>

#include "CleanCommands/WorktreePruneCheck.hpp"
#include "Model/WorktreeRemovalRecord.hpp"
#include "Unused/UnusedCandidate.hpp"
#include "Unused/UnusedRule.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {

namespace {

using Error = CleanCommandExecutorError;

// Text of nothing but white space becomes empty, which lets runGit fall back to the exit status.
std::string trimWhite(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Separates git not starting from git saying no. A refusal carries git's own error text, or "git
// exited with status 128" when it printed none.
void runGit(const WorktreeInspector& inspector, const WorktreeGitOperation& operation) {
    auto output = inspector.git.run(operation.args());
    if (!output) throw Error::shellLaunchFailed("git could not be started");
    if (output->status != 0) {
        std::string message = trimWhite(output->stderr);
        if (message.empty()) message = fmt::format("git exited with status {}", output->status);
        throw Error::gitRefused(message);
    }
}

WorktreeRepo readRepo(const WorktreeInspector& inspector, const std::string& root) {
    auto repo = inspector.loadRepo(root);
    if (!repo) throw Error::worktreeBlocked({"Repository could not be read"});
    return *repo;
}

// Paths are compared as plain text, so a different spelling of the same folder is refused too. The
// entry is returned by value and does not depend on the repo object.
GitWorktreeEntry findEntry(const WorktreeRepo& repo, const std::string& path) {
    for (const auto& entry : repo.linked) {
        if (entry.path == path) return entry;
    }
    throw Error::worktreeBlocked({"No longer a worktree of this repository"});
}

// Gathers all blocking details before throwing, so they are reported together. The unlock passes
// true, since the lock is the very thing it is about to lift.
void refuseOnBlockers(const std::vector<UnusedSignal>& signals, bool ignoringLock) {
    std::vector<std::string> details;
    for (const auto& signal : signals) {
        if (ignoringLock && signal.kind == UnusedSignalKind::worktreeLocked) continue;
        details.push_back(signal.detail);
    }
    if (!details.empty()) throw Error::worktreeBlocked(std::move(details));
}

// The rule that proposed the worktree must still accept it on today's evidence.
bool stillStale(const WorktreeInspector& inspector, const WorktreeFacts& facts, const std::string& path) {
    UnusedCandidate candidate{path,
                              path,
                              0,
                              UnusedKind::staleWorktree,
                              inspector.evidence(facts),
                              UnusedAction::trash(path),
                              ReclaimSafety::confirm,
                              std::nullopt};
    // Only whether the rule returns a candidate matters; the Trash action and the size of 0 merely
    // fill the fields, and nothing is moved.
    return UnusedRule::evaluate(std::move(candidate)).has_value();
}

WorktreeRemovalRecord removalRecord(const WorktreeRepo& repo, const WorktreeFacts& facts, const std::string& path) {
    const auto branch = facts.branch();
    auto head = facts.entry.head;
    // The head from the worktree's status is preferred, and the one from its list entry is used
    // when there is no status or it has no head.
    if (facts.status && facts.status->head) head = facts.status->head;
    return WorktreeRemovalRecord{repo.root, path, branch, head, "Build output inside is not recoverable."};
}

}  // namespace

CleanCommandResult WorktreeGitRunner::run(const WorktreeGitOperation& operation) const {
    auto inspector = WorktreeInspector::make(environment, true);
    if (!inspector) throw Error::shellLaunchFailed("git is not installed");

    switch (operation.kind) {
        case WorktreeGitOperation::Kind::prune: {
            auto repo = readRepo(*inspector, operation.repo);
            // No worktree is named here, unlike in the check after a removal, which passes the
            // path just removed.
            auto verdict = WorktreePruneCheck::check(repo, *inspector, std::nullopt);
            if (!verdict.safe) throw Error::worktreeBlocked(verdict.reasons);
            runGit(*inspector, WorktreeGitOperation::prune(repo.root));
            return CleanCommandResult::shellExited(0);
        }
        case WorktreeGitOperation::Kind::unlock: {
            auto repo = readRepo(*inspector, operation.repo);
            auto entry = findEntry(repo, operation.path);
            // All three must hold: the entry is locked, the lock names a process, and that process
            // is gone. A lock without a process number is therefore refused as well.
            bool holderGone =
                entry.isLocked() && entry.lockPid() && !inspector->openFiles->isProcessAlive(*entry.lockPid());
            if (!holderGone) throw Error::worktreeBlocked({"Lock is held by a running process"});
            // Runs after the lock test and leaves only the lock out, so any other blocker still
            // prevents the unlock.
            refuseOnBlockers(inspector->blockers(inspector->inspect(entry, repo, std::nullopt)), true);
            runGit(*inspector, operation);
            return CleanCommandResult::shellExited(0);
        }
        case WorktreeGitOperation::Kind::remove: {
            auto repo = readRepo(*inspector, operation.repo);
            auto entry = findEntry(repo, operation.path);
            // Must be read before git removes the folder: the blockers, the staleness test and the
            // final record all use these facts.
            const auto facts = inspector->inspect(entry, repo, std::nullopt);
            refuseOnBlockers(inspector->blockers(facts), false);
            // Having no blockers is not enough; recent activity, for instance, may mean the rule
            // would no longer propose this worktree.
            if (!stillStale(*inspector, facts, operation.path)) throw Error::worktreeBlocked({"No longer stale"});
            runGit(*inspector, operation);
            // Drop the removed worktree's entry too, but only when the preview
            // shows that nothing else (a worktree on an unplugged disk) goes with it.
            if (WorktreePruneCheck::check(repo, *inspector, operation.path).safe)
                (void)inspector->git.run(WorktreeGitOperation::prune(repo.root).args());
            // The worktree is gone by now, so the outcome of the extra prune is ignored and cannot
            // turn a finished removal into an error. The record keeps the branch and head read
            // beforehand.
            return CleanCommandResult::worktreeRemoved(removalRecord(repo, facts, operation.path));
        }
    }
    // Each case above returns or throws, so only a kind outside the enum gets here.
    throw Error::worktreeBlocked({"Repository could not be read"});
}

}  // namespace velmora
