#include "Tools/ToolRegistry.hpp"

#include "Protocol/RPCError.hpp"

namespace velmora {

const std::vector<ToolDefinition>& ToolRegistry::definitions() {
    static const std::vector<ToolDefinition> list;
    return list;
}

ToolResult ToolRegistry::call(const std::string& name, const std::optional<JSONValue>&, ToolContext&, double) {
    throw RPCError(RPCError::invalidParams, "Unknown tool: " + name);
}

}  // namespace velmora
