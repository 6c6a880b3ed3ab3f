// The interface of one MCP tool: its static definition and its run, which
// returns the payload or throws ToolFailure (a sentence for the agent) or the
// invalid-params RPCError of the argument accessors. `stop` is requested when
// the call's deadline passes; a long tool checks it and ends early. A tool
// that pages names the array of its page, so that a page cut to fit the
// output budget can point its cursor at the first row it left out.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "Protocol/JSONValue.hpp"
#include "Tools/ToolArguments.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolDefinition.hpp"

namespace velmora {

class MCPTool {
public:
    virtual ~MCPTool() = default;
    virtual const ToolDefinition& definition() const = 0;
    virtual JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const = 0;
    // The payload member that holds the page of a paged tool ("scans", "caches"); none otherwise.
    virtual std::optional<std::string> pagedKey() const { return std::nullopt; }
};

}  // namespace velmora
