/*
 * Maps each agent to its fixed texts and client identifier; fromRawValue inverts rawValue by
 * trying it on each case, so the two directions cannot drift apart.
 */
#include "Agents/AgentPluginTool.hpp"

namespace velmora::AgentPluginTools {

std::string_view rawValue(AgentPluginTool tool) {
    return tool == AgentPluginTool::claudeCode ? "claudeCode" : "codex";
}

std::optional<AgentPluginTool> fromRawValue(std::string_view text) {
    for (const auto tool : allCases) {
        // The match is exact and case-sensitive: "codex" is found, "Codex" gives nullopt.
        if (rawValue(tool) == text) return tool;
    }
    return std::nullopt;
}

std::string_view displayName(AgentPluginTool tool) {
    return tool == AgentPluginTool::claudeCode ? "Claude Code" : "Codex";
}

std::string_view commandName(AgentPluginTool tool) {
    return tool == AgentPluginTool::claudeCode ? "claude" : "codex";
}

AgentClientID client(AgentPluginTool tool) {
    return tool == AgentPluginTool::claudeCode ? AgentClientID::claudeCode : AgentClientID::codex;
}

}  // namespace velmora::AgentPluginTools
