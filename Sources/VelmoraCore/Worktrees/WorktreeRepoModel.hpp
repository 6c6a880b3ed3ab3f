// One repository of the stale-worktrees page: its worktree rows and the item
// that prunes its stale registrations. `build` regroups the flat list of
// unused items of a scan into repositories and rows, in display order
// (largest first). A pure value; nothing here reads the disk or runs git.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UnusedValues/UnusedItem.hpp"
#include "Worktrees/WorktreeRowModel.hpp"

namespace velmora {

struct WorktreeRepoModel {
    std::string id;    // the repository path
    std::string name;  // its last path component
    std::optional<std::string> defaultBranch;
    std::vector<WorktreeRowModel> rows;  // in display order
    std::optional<UnusedItem> prune;     // the repository's prunable-worktree item

    // The sum of the rows' totals; the prune item adds nothing.
    std::int64_t totalBytes() const;

    // The worktree items (the three worktree kinds, with a worktree detail)
    // grouped by repository and worktree folder; other items are ignored.
    // Rows by total descending then path, repositories by total descending
    // then name.
    static std::vector<WorktreeRepoModel> build(const std::vector<UnusedItem>& items);

    bool operator==(const WorktreeRepoModel&) const = default;
};

}  // namespace velmora
