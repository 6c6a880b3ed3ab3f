// list_dev_caches: the developer-tool and AI-tool caches the detectors stored
// for one scan, largest first, page by page, each with its tier, clean
// command and preview_reclaim selector; the total and the tier totals always
// describe every row of the scan.
#pragma once

#include "Tools/MCPTool.hpp"

namespace velmora {

class ListDevCachesTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 40;
    static constexpr std::int64_t maxLimit = 80;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "caches"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;
};

}  // namespace velmora
