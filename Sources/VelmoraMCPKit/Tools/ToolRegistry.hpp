// The one place that knows every MCP tool: their definitions for
// "tools/list", and the call path of "tools/call" (argument names checked
// against the input schema, the deadline, and the finishing of payloads).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"
#include "Tools/MCPTool.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolDefinition.hpp"
#include "Tools/ToolResult.hpp"

namespace velmora {

class ToolRegistry {
public:
    using Tools = std::vector<const MCPTool*>;

    // Where the page of a paged tool's payload starts: the payload member
    // holding the page and the row offset of its first row.
    struct PageMark {
        std::string key;
        std::int64_t offset = 0;
    };

    static constexpr double defaultDeadlineSeconds = 8.5;

    // Every tool, in registry order.
    static const Tools& tools();
    // Their definitions as clients read them, in the running system's words.
    static const std::vector<ToolDefinition>& definitions();
    // The same in the words of `words` (the macOS table gives the source texts).
    static std::vector<ToolDefinition> definitions(const PlatformWords& words);

    // Runs one tool under the deadline; throws RPCError -32602 for an unknown
    // tool or bad arguments, returns a failed result for everything else.
    // `context` must be owned by a std::shared_ptr: a call that runs on past
    // its deadline keeps it alive (ToolContext::beginCall).
    static ToolResult call(const std::string& name, const std::optional<JSONValue>& arguments,
                           ToolContext& context, double deadlineSeconds);

    // The same over a given list of tools.
    static ToolResult call(const Tools& tools, const std::string& name, const std::optional<JSONValue>& arguments,
                           ToolContext& context, double deadlineSeconds);

    // Runs the operation on a thread of its own (DeadlineWorkers::shared());
    // when it has not finished after `seconds`, requests it to stop and throws
    // the deadline ToolFailure. The operation then runs on, nothing waits for
    // it: it must own (share) all it uses.
    static JSONValue withDeadline(double seconds, const std::string& tool,
                                  std::function<JSONValue(std::stop_token)> operation);

    // Adds "scan_age" (unless present) and "summary", then fits the budget.
    // When the budget cut the page named by `page`, "next_cursor" points at
    // the first row it left out (no cursor beyond row 5000) and
    // "items_truncated", where the payload has it, is true, so that no row
    // is out of reach.
    static JSONValue finish(JSONValue payload, const std::string& tool, const ToolContext& context,
                            const std::optional<PageMark>& page = std::nullopt);

    // The scan a payload speaks about: "scan_id", "scan.scan_id" or "default_scan_id".
    static std::optional<std::string> scanId(const JSONValue& payload);
};

}  // namespace velmora
