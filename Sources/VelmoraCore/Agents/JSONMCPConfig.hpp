// The editor of JSON configuration files that keep MCP servers in one named
// container object. Files it cannot rewrite faithfully (comments, trailing
// commas, an unexpected layout) are refused; `path` is the file as shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora::JSONMCPConfig {

// The top-level object; absent or blank data is an empty object.
// Throws MCPConfigError (unreadableJSON, unexpectedShape).
nlohmann::json parse(const std::optional<std::string>& data, const std::string& path);

// The file with the container's member `name` set to `entry`. Throws MCPConfigError.
std::string adding(const nlohmann::json& entry, std::string_view name, std::string_view containerKey,
                   const std::optional<std::string>& data, const std::string& path);

// The file without the member; absent when there is nothing to remove.
// Throws MCPConfigError when the file cannot be read as JSON.
std::optional<std::string> removing(std::string_view name, std::string_view containerKey,
                                    const std::optional<std::string>& data, const std::string& path);

// Whether the container holds the member; tolerant of comments, trailing
// commas and broken text (then the quoted key and name are looked for).
bool entryPresent(const std::optional<std::string>& data, std::string_view containerKey, std::string_view name);

// The pretty form written back: sorted keys, unescaped "/", a final line feed.
std::string render(const nlohmann::json& value);

}  // namespace velmora::JSONMCPConfig
