// list_apps: the per-application rollups of one scan, largest first, each
// with its split by source, page by page.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class ListAppsTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 20;
    static constexpr std::int64_t maxLimit = 50;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "apps"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
