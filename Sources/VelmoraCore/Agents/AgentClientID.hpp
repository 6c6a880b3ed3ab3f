// The AI client applications Velmora connects to its MCP server, and what is
// fixed about each: names, how it is connected, and how it is found.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class AgentClientID { claudeDesktop, claudeCode, cursor, vscode, codex, raycast, windsurf, zed };

// How connecting is presented to the user.
enum class AgentConnectMethod { configFile, command, installLink, manual };

namespace AgentClients {

// Every client, in display order.
inline constexpr std::array<AgentClientID, 8> allCases = {
    AgentClientID::claudeDesktop, AgentClientID::claudeCode, AgentClientID::cursor, AgentClientID::vscode,
    AgentClientID::codex,         AgentClientID::raycast,    AgentClientID::windsurf, AgentClientID::zed};

std::string_view rawValue(AgentClientID client);
// Exactly the eight raw values, case-sensitive.
std::optional<AgentClientID> fromRawValue(std::string_view text);

std::string_view displayName(AgentClientID client);
// The macOS application bundles that count as the client, in search order.
std::vector<std::string> appBundleNames(AgentClientID client);
// The Linux desktop-file ids that count as the client, in search order.
std::vector<std::string> desktopFileIDs(AgentClientID client);
std::optional<std::string_view> commandName(AgentClientID client);
AgentConnectMethod connectMethod(AgentClientID client);
std::optional<std::string_view> runningBundleIdentifier(AgentClientID client);
bool readsConfigAtLaunch(AgentClientID client);
bool canTakeHandoff(AgentClientID client);

std::string_view rawValue(AgentConnectMethod method);

}  // namespace AgentClients

namespace MCPServerName {
// The name of Velmora's server entry in every client's configuration.
inline constexpr std::string_view key = "velmora";
}  // namespace MCPServerName

}  // namespace velmora
