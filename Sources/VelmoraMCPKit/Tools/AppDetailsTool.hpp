// get_app_details: one application of a scan, named by its exact bundle id,
// with its split by source and a page of the largest entries the scan
// attributed to it.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class AppDetailsTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 25;
    static constexpr std::int64_t maxLimit = 100;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "largest_items"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
