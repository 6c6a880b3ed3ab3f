/*
 * Maps each worktree agent to a stored name and a label through one table indexed by the
 * enumerator's number. Only the name is matched when reading back, so a label can change without
 * affecting stored records.
 */
#include "UnusedValues/WorktreeAgent.hpp"

namespace velmora {

namespace {

struct AgentRow {
    std::string_view name;
    std::string_view label;
};

// Rows follow the enum's order: agentScratch has the value 4 and reads the fifth row.
constexpr std::array<AgentRow, worktreeAgentCount> kAgentRows{{
    {"claudeCode", "Claude Code"},
    {"codex", "Codex"},
    {"cursor", "Cursor"},
    {"conductor", "Conductor"},
    {"agentScratch", "Agent scratch"},
    {"manual", "Manual"},
}};

}  // namespace

const std::array<WorktreeAgent, worktreeAgentCount>& allWorktreeAgents() {
    static const std::array<WorktreeAgent, worktreeAgentCount> all{
        WorktreeAgent::claudeCode, WorktreeAgent::codex,        WorktreeAgent::cursor,
        WorktreeAgent::conductor,  WorktreeAgent::agentScratch, WorktreeAgent::manual};
    return all;
}

std::string_view rawValue(WorktreeAgent agent) {
    return kAgentRows.at(static_cast<std::size_t>(agent)).name;
}

std::optional<WorktreeAgent> worktreeAgentFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kAgentRows.size(); ++i) {
        if (kAgentRows[i].name == text) return static_cast<WorktreeAgent>(i);
    }
    return std::nullopt;
}

// The label is returned as written in the table, with no translation lookup, unlike the title of
// an UnusedKind.
std::string displayName(WorktreeAgent agent) {
    return std::string(kAgentRows.at(static_cast<std::size_t>(agent)).label);
}

}  // namespace velmora
