// The one place that knows every MCP tool: their definitions for
// "tools/list" and the call path of "tools/call".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolDefinition.hpp"
#include "Tools/ToolResult.hpp"

namespace velmora {

class ToolRegistry {
public:
    // Every tool's definition, in registry order.
    static const std::vector<ToolDefinition>& definitions();

    // Runs one tool under the deadline; throws RPCError -32602 for an unknown
    // tool or bad arguments, returns a failed result for everything else.
    static ToolResult call(const std::string& name, const std::optional<JSONValue>& arguments,
                           ToolContext& context, double deadlineSeconds);
};

}  // namespace velmora
