// The MCP-Apps views that draw tool results inside an AI client.
#pragma once

#include <optional>
#include <string>

namespace velmora::AppViews {

// "ui://velmora/<view>" for a tool that has a view, else nothing.
std::optional<std::string> resourceURI(const std::string& tool);

}  // namespace velmora::AppViews
