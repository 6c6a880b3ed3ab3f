// The three tabs of the stale-worktrees page, in display order: worktrees to
// remove, worktrees whose build folders can be freed, and those with nothing
// to do. Stored and identified by the case name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class WorktreeTab { remove, freeBuild, nothingToDo };

// Every tab in display order.
const std::array<WorktreeTab, 3>& allWorktreeTabs();

std::string_view rawValue(WorktreeTab tab);
// Exact match of a case name; any other text gives nothing.
std::optional<WorktreeTab> worktreeTabFromRaw(std::string_view text);

// In the user's language: "Remove worktree", "Free build folders", "Nothing to do".
std::string title(WorktreeTab tab);

}  // namespace velmora
