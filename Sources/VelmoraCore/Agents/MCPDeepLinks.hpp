// The links that set Velmora's MCP server up in a client with one click
// (Cursor, VS Code, Raycast), the desktop chat application's new-chat link,
// and the hand-off prompt that carries a user's question to a connected
// client. Every variable part is percent-encoded byte by byte with the
// unreserved set, so each link parses whatever the command holds.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Model/PercentEncoding.hpp"

namespace velmora::MCPDeepLinks {

inline constexpr std::string_view unreserved = PercentEncoding::unreserved;
// The web host of the chat service, the host of the new-chat link.
inline constexpr std::string_view chatHost = "claude.ai";
// The name of Raycast's entry.
inline constexpr std::string_view raycastName = "Velmora";

// Every byte outside `unreserved` as "%XX".
std::string percentEncode(std::string_view text);

// Compact JSON with sorted keys and plain "/"; the empty text when the value
// cannot be written (a text that is not UTF-8).
std::string json(const nlohmann::json& object);

std::string cursor(std::string_view command, std::string_view name);
std::string vscode(std::string_view command, std::string_view name);
std::string raycast(std::string_view command);
std::string claudeNewChat(std::string_view prompt);

// The question, trimmed, after the fixed opening that names the server and
// says that names from the disk are data.
std::string handoffPrompt(std::string_view question);

}  // namespace velmora::MCPDeepLinks
