// The command-line coding agents that take Velmora's plugin, with the name of
// each one's command and the AI client it is.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Agents/AgentClientID.hpp"

namespace velmora {

enum class AgentPluginTool { claudeCode, codex };

namespace AgentPluginTools {

inline constexpr std::array<AgentPluginTool, 2> allCases = {AgentPluginTool::claudeCode,
                                                            AgentPluginTool::codex};

std::string_view rawValue(AgentPluginTool tool);
std::optional<AgentPluginTool> fromRawValue(std::string_view text);
std::string_view displayName(AgentPluginTool tool);
std::string_view commandName(AgentPluginTool tool);
AgentClientID client(AgentPluginTool tool);

}  // namespace AgentPluginTools

}  // namespace velmora
