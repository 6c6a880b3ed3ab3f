// get_category_details: the largest paths of one file category of a scan,
// page by page, with the category's total and share of the scan; for System
// Data the first page also splits the category into its buckets, each with a
// one-line explanation.
#pragma once

#include "Model/PlatformWords.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class CategoryDetailsTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 25;
    static constexpr std::int64_t maxLimit = 100;

    // `words` adapts the bucket explanations that name the Mac.
    explicit CategoryDetailsTool(const PlatformWords& words = PlatformWords::system()) : words_(&words) {}

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "paths"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

private:
    const PlatformWords* words_;
};

}  // namespace velmora
