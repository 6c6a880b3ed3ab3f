// One row of the Unused section: an unused item, or for git worktrees a whole
// worktree to remove, a worktree's build output to clear, a worktree with
// nothing to reclaim, or a repository's missing worktrees to prune. It carries
// what the row shows (title, size, age, protection, blockers) and the items a
// reclaim of it acts on. Built by UnusedCatalog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedDate.hpp"
#include "Protection/ProtectionVerdict.hpp"
#include "Unused/SharedWorktreeRow.hpp"
#include "Unused/UnusedEntryItems.hpp"
#include "Unused/UnusedKindGroup.hpp"
#include "Unused/WorktreeTab.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

struct UnusedEntry {
    enum class Role {
        item,           // one unused item outside the worktrees group
        wholeWorktree,  // remove a whole worktree
        worktreeBuild,  // clear a worktree's build output
        prune,          // prune a repository's missing worktrees
        worktreeKept,   // a worktree with nothing to reclaim (kept, or nothing clearable)
    };

    // Ids: "<kind>|<path>" for an item, "worktree.remove|", "worktree.build|"
    // or "worktree.kept|" and the row id for a worktree row, and
    // "worktree.prune|<kind>|<path>" for a prune item.
    std::string id;
    UnusedKindGroup group = UnusedKindGroup::documents;
    Role role = Role::item;
    std::string title;
    std::string path;               // the item path; for worktree rows the worktree path
    UnusedEntryItems items;         // what a reclaim of the entry acts on
    std::int64_t bytes = 0;
    bool isSelectable = false;
    bool isHighConfidence = false;
    bool isDestructive = false;
    std::optional<UnusedDate> lastUsed;
    std::optional<WorktreeTab> worktreeTab;       // exactly for the worktrees group
    SharedWorktreeRow worktree;                   // the row behind a worktree row entry
    std::int64_t pruneCount = 0;                  // missing worktrees of a prune entry
    bool isKept = false;                          // the user keeps this worktree
    std::optional<ProtectionVerdict> protection;  // set when protection blocks it; never allowed
    std::int64_t protectedDropped = 0;            // protected items taken out of a worktree-build entry
    std::optional<std::string> neverReclaimed;    // why its place is never reclaimed; never selectable then

    bool isProtected() const { return protection.has_value(); }
    // The item of an item entry; nothing for every other role.
    std::optional<UnusedItem> item() const;
    // Why the entry cannot be reclaimed: the protection reason; for a worktree
    // with nothing to do the row's blocker labels (none when the user keeps
    // it); otherwise the details of its items' blocker signals.
    std::vector<std::string> blockerLabels() const;

    bool operator==(const UnusedEntry&) const = default;
};

}  // namespace velmora
