// The tool that made a git worktree, stored under its case name, with the
// label shown to the user.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class WorktreeAgent { claudeCode, codex, cursor, conductor, agentScratch, manual };

inline constexpr std::size_t worktreeAgentCount = 6;

// Every agent in display order.
const std::array<WorktreeAgent, worktreeAgentCount>& allWorktreeAgents();

std::string_view rawValue(WorktreeAgent agent);
// Exact match of a stored name ("claudeCode", never "Claude Code").
std::optional<WorktreeAgent> worktreeAgentFromRaw(std::string_view text);
// "Claude Code", "Codex", "Cursor", "Conductor", "Agent scratch", "Manual".
std::string displayName(WorktreeAgent agent);

}  // namespace velmora
