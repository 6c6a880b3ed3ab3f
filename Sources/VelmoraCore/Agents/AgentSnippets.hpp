// The text a user pastes into a client to set Velmora's MCP server up by hand:
// a command line, a JSON configuration or fragment, a TOML block or the
// install link; two spaces per level and no line feed after the last line.
//
// The command is quoted for the shell whenever it holds anything but ASCII
// letters, digits and - _ . / : @ + = , (a blank, but also an apostrophe,
// "$" or ";" in a home folder's name would otherwise paste a broken or
// different command), and written into JSON with the escapes JSON itself
// uses, control characters included, so each JSON form stays valid JSON.
#pragma once

#include <string>
#include <string_view>

#include "Agents/AgentClientID.hpp"

namespace velmora::AgentSnippets {

std::string snippet(AgentClientID client, std::string_view command);

// The command as the inside of a JSON string (bytes that are not UTF-8 become U+FFFD).
std::string jsonForm(std::string_view command);

}  // namespace velmora::AgentSnippets
