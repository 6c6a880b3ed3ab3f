// What an expanded row of the stale worktrees page shows: for a prune entry
// what it runs, removes and in which repository; for an entry with a
// worktree row its role lines (what a removal runs or moves to the Trash and
// what stays), what keeps it with at most five evidence lines each, its build
// folders (and whether one is in use), its folder and how to re-create it,
// and the three buttons with what they act on. The QML repeats these.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Features/Unused/UnusedDetailLine.hpp"
#include "Unused/UnusedEntry.hpp"

namespace velmora {

// The repository a prune entry belongs to: the worktree facts' repository of
// its first item, else the entry's own path.
std::string worktreePathForPrune(const UnusedEntry& entry);
// "node_modules 1.23 GB, target 4.0 MB": last path components and sizes.
std::string unusedItemListText(std::span<const UnusedItem> items);

struct WorktreeEntryDetails {
    struct Blocker {
        UnusedDetailLine line;
        std::vector<std::string> evidence;  // the first five
        bool operator==(const Blocker&) const = default;
    };

    std::vector<UnusedDetailLine> lines;  // the prune lines, or the role lines
    std::vector<Blocker> blockers;
    std::optional<UnusedDetailLine> build;
    bool buildInUse = false;
    std::vector<UnusedDetailLine> place;  // "Path", then "Re-create" when it can be
    bool hasButtons = false;
    std::string revealPath;   // the worktree folder
    std::string copyCommand;  // also the copy button's help
    bool showsClearIncremental = false;
    std::string clearIncrementalHelp;
    std::vector<std::string> clearIncrementalPaths;
    bool operator==(const WorktreeEntryDetails&) const = default;

    // `shortPath` shortens a path under the home folder.
    static WorktreeEntryDetails of(const UnusedEntry& entry,
                                   const std::function<std::string(const std::string&)>& shortPath);
};

}  // namespace velmora
