// open_reclaim_in_app: hands the selectors an agent previewed to the desktop
// application, which rebuilds the plan from its own index and protected list
// and opens its review sheet, or refuses with a reason code. Builds no plan
// and runs nothing: the answer says whether the sheet opened, never what the
// user decides. Without the application (velmora-mcp alone) it answers
// "app_not_running" and reads nothing else.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class OpenReclaimInAppTool final : public MCPTool {
public:
    static constexpr std::size_t maxSelectors = 200;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
