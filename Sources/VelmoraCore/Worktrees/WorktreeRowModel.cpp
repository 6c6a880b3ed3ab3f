/*
 * Derives what a worktree row shows and offers from the items stored in it. Most answers depend on
 * whether the whole item is present: with it, its title, signals and action are used, and without
 * it the row falls back to the detail. Everything is computed anew on each call, so nothing has to
 * be refreshed when the items change.
 */
#include "Worktrees/WorktreeRowModel.hpp"

#include <algorithm>

#include "Platform/GitCommand.hpp"

namespace velmora {

namespace {

std::vector<UnusedItem> unblocked(const std::vector<UnusedItem>& items) {
    std::vector<UnusedItem> out;
    for (const auto& item : items) {
        if (!item.isBlocked()) out.push_back(item);
    }
    return out;
}

}  // namespace

std::string WorktreeRowModel::title() const {
    if (whole) return whole->title;
    return detail.branch.value_or("detached");
}

std::int64_t WorktreeRowModel::totalBytes() const {
    // With a whole item of 300 bytes and a detail total of 500, the result is 500; without a whole
    // item the detail's total stands unless it is negative.
    return std::max(whole ? whole->allocSize : 0, detail.totalBytes);
}

std::int64_t WorktreeRowModel::buildBytes() const {
    // The cap keeps the build share within the row: 700 build bytes in a row of 500 give 500.
    return std::min(detail.buildBytes, totalBytes());
}

bool WorktreeRowModel::isRemovable() const {
    return whole && !whole->isBlocked();
}

std::vector<UnusedItem> WorktreeRowModel::clearable() const {
    return unblocked(builds);
}

std::vector<UnusedItem> WorktreeRowModel::clearableIncrementals() const {
    return unblocked(incrementals);
}

std::int64_t WorktreeRowModel::clearableBytes() const {
    std::int64_t sum = 0;
    // Counts unblocked build folders only; incremental caches are not part of this sum.
    for (const auto& item : clearable()) sum += item.allocSize;
    return sum;
}

std::vector<UnusedSignal> WorktreeRowModel::evidence() const {
    return whole ? whole->evidence() : std::vector<UnusedSignal>{};
}

std::vector<WorktreeRowModel::BlockerLabel> WorktreeRowModel::blockerLabels() const {
    std::vector<BlockerLabel> labels;
    if (whole) {
        for (const auto& signal : whole->blockers()) {
            labels.push_back({signal.detail, signal.items.value_or(std::vector<std::string>{})});
        }
    } else {
        for (const auto& status : detail.worktreeStatus) labels.push_back({status, {}});
    }
    return labels;
}

bool WorktreeRowModel::canUnlockAndRemove() const {
    if (!whole || !detail.lockPidDead) return false;
    const auto blockers = whole->blockers();
    // all_of is true for an empty list, so a row without blockers must be turned away first.
    if (blockers.empty()) return false;
    // A single blocker of another kind is enough to refuse.
    return std::all_of(blockers.begin(), blockers.end(),
                       [](const UnusedSignal& s) { return s.kind == UnusedSignalKind::worktreeLocked; });
}

std::string WorktreeRowModel::gitExecutable() const {
    if (whole && whole->suggestedAction.kind == UnusedAction::Kind::shell)
        return whole->suggestedAction.executable;
    return "/usr/bin/git";
}

std::string WorktreeRowModel::removeCommand() const {
    // The "--" ends git's options, so a folder name that begins with a dash is still read as a
    // path.
    return GitCommand::display(gitExecutable(),
                               {"-C", detail.repoPath, "worktree", "remove", "--", detail.worktreePath});
}

}  // namespace velmora
