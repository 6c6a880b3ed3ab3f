// How a linked worktree's work reached the default branch: its head is in a
// default ref, its squashed changes are, or its upstream branch was deleted
// on a remote whose refs are fresh enough to trust. Stored by case name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class WorktreeMerge { ancestor, squash, remoteGone };

inline std::string_view name(WorktreeMerge merge) {
    switch (merge) {
        case WorktreeMerge::ancestor: return "ancestor";
        case WorktreeMerge::squash: return "squash";
        case WorktreeMerge::remoteGone: return "remoteGone";
    }
    return "ancestor";
}

inline std::optional<WorktreeMerge> worktreeMerge(std::string_view text) {
    for (auto merge : {WorktreeMerge::ancestor, WorktreeMerge::squash, WorktreeMerge::remoteGone}) {
        if (name(merge) == text) return merge;
    }
    return std::nullopt;
}

}  // namespace velmora
