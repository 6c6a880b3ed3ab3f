/*
 * Turns a flat item list into a tree of repositories and rows in one pass, then sorts it. Two maps
 * remember where each repository and row sits in its vector, so items of one worktree can arrive
 * in any order and still meet in the same row. Sorting has to come last, because it moves elements
 * and makes those positions stale.
 */
#include "Worktrees/WorktreeRepoModel.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace velmora {

std::int64_t WorktreeRepoModel::totalBytes() const {
    std::int64_t sum = 0;
    for (const auto& row : rows) sum += row.totalBytes();
    return sum;
}

std::vector<WorktreeRepoModel> WorktreeRepoModel::build(const std::vector<UnusedItem>& items) {
    // Repositories and their rows in the order first seen; the final sort
    // fixes the display order.
    std::vector<WorktreeRepoModel> repos;
    // Positions are stored rather than pointers, since push_back may reallocate the vectors.
    std::map<std::string, std::size_t> repoIndex;
    // The repository is part of the key because the stored position counts within that
    // repository's rows only.
    std::map<std::pair<std::string, std::string>, std::size_t> rowIndex;

    for (const auto& item : items) {
        if (!isWorktreeKind(item.kind) || !item.worktree) continue;
        const WorktreeDetail& detail = *item.worktree;
        // The size before the push is the position the new element will get. An existing key keeps
        // its old position.
        auto [repoAt, newRepo] = repoIndex.try_emplace(detail.repoPath, repos.size());
        if (newRepo)
            repos.push_back({detail.repoPath, detail.repoName(), detail.defaultBranch, {}, std::nullopt});
        WorktreeRepoModel& repo = repos[repoAt->second];
        // The first item that knows the default branch supplies it, even when earlier items did
        // not.
        if (!repo.defaultBranch) repo.defaultBranch = detail.defaultBranch;

        if (detail.role == WorktreeDetail::Role::pruneEntries) {
            // A prune item can create a repository without rows. If several arrive, the last one
            // stays.
            repo.prune = item;
            continue;
        }
        auto [rowAt, newRow] = rowIndex.try_emplace({detail.repoPath, detail.worktreePath}, repo.rows.size());
        // The detail is provisional: a build folder seen first lends its own until the whole item
        // replaces it below.
        if (newRow) repo.rows.push_back({detail.worktreePath, detail, std::nullopt, {}, {}});
        WorktreeRowModel& row = repo.rows[rowAt->second];
        switch (detail.role) {
            case WorktreeDetail::Role::worktree:
            case WorktreeDetail::Role::orphan:
                row.whole = item;
                row.detail = detail;
                break;
            case WorktreeDetail::Role::buildOutput:
                row.builds.push_back(item);
                break;
            case WorktreeDetail::Role::incrementalCache:
                row.incrementals.push_back(item);
                break;
            // Already handled before the switch; the case keeps the switch complete over the
            // roles.
            case WorktreeDetail::Role::pruneEntries:
                break;
        }
    }

    for (auto& repo : repos) {
        std::stable_sort(repo.rows.begin(), repo.rows.end(),
                         [](const WorktreeRowModel& a, const WorktreeRowModel& b) {
                             // Equal totals fall back to the path, so the order does not depend on
                             // the scan.
                             const auto ta = a.totalBytes(), tb = b.totalBytes();
                             if (ta != tb) return ta > tb;
                             return a.id < b.id;
                         });
    }
    // Repositories that tie on both total and name stay in first-seen order.
    std::stable_sort(repos.begin(), repos.end(), [](const WorktreeRepoModel& a, const WorktreeRepoModel& b) {
        const auto ta = a.totalBytes(), tb = b.totalBytes();
        if (ta != tb) return ta > tb;
        return a.name < b.name;
    });
    return repos;
}

}  // namespace velmora
