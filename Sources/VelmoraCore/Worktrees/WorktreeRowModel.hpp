// One worktree folder of the stale-worktrees page: the items found for it (the
// whole worktree or orphaned folder, its build folders, its incremental
// caches) and what the row shows and offers from them: title, sizes, why it
// stays, what can be cleared without removing it, whether it may be unlocked
// and removed, and the git command line that removes it. A pure value built by
// WorktreeRepoModel::build; nothing here reads the disk or runs git.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/WorktreeDetail.hpp"

namespace velmora {

struct WorktreeRowModel {
    // One reason the worktree stays, with the lines shown under it.
    struct BlockerLabel {
        std::string label;
        std::vector<std::string> lines;
        bool operator==(const BlockerLabel&) const = default;
    };

    std::string id;         // the worktree folder path
    WorktreeDetail detail;  // the whole item's detail, else the first item's
    std::optional<UnusedItem> whole;
    std::vector<UnusedItem> builds;        // build folders, in input order
    std::vector<UnusedItem> incrementals;  // incremental caches, in input order

    // The whole item's title, else the branch, else "detached".
    std::string title() const;
    // The larger of the whole item's size and the detail's total.
    std::int64_t totalBytes() const;
    // The detail's build bytes, never above totalBytes().
    std::int64_t buildBytes() const;
    // A whole item is present and nothing blocks it.
    bool isRemovable() const;
    // The build folders and the incremental caches that nothing blocks, in order.
    std::vector<UnusedItem> clearable() const;
    std::vector<UnusedItem> clearableIncrementals() const;
    std::int64_t clearableBytes() const;
    // The whole item's unused evidence; empty without a whole item.
    std::vector<UnusedSignal> evidence() const;
    // With a whole item its blockers (detail and lines); without one the
    // detail's status labels, each without lines.
    std::vector<BlockerLabel> blockerLabels() const;
    // Only when the lock is the one blocker and the process holding it is gone.
    bool canUnlockAndRemove() const;
    // The whole item's own git when it runs a command, else /usr/bin/git.
    std::string gitExecutable() const;
    // "git -C <repo> worktree remove -- <worktree>", quoted for a shell.
    std::string removeCommand() const;

    bool operator==(const WorktreeRowModel&) const = default;
};

}  // namespace velmora
