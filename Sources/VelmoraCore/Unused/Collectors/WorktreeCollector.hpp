// Proposes what git worktrees leave behind: a repository's registrations whose
// folders are gone (one `git worktree prune`), whole linked worktrees the
// unused rule accepts (`git worktree remove`), the git-ignored build output
// inside a linked worktree and its incremental caches (to the Trash, whether
// or not the worktree itself goes), and orphaned worktree folders (to the
// Trash). Every linked worktree is inspected with hardened git; git never
// runs in a worktree whose configuration would make it start a program.
// Returns the counts of the check beside the candidates. Reads only.
#pragma once

#include <string>

#include "Unused/UnusedCollector.hpp"

namespace velmora {

class WorktreeCollector : public UnusedCollector {
public:
    // The git-file label: where an orphan's signal was read.
    static constexpr const char* gitFileLabel = ".git file";

    bool allowsObjectWrites = true;  // the squash-merge check may write commit objects
    std::string scratchRoot;         // where agents make their scratch folders

    WorktreeCollector(bool allowsObjectWrites, std::string scratchRoot);

    std::string name() const override { return "Worktrees"; }
    UnusedCollection collect(const UnusedContext& context) const override;
};

}  // namespace velmora
