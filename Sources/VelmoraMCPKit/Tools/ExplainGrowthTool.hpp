// explain_growth: why disk space grew, for one disk-watch event (its saved
// explanation, one computed now from its attribution rows and a scan, or the
// event alone with a note) or for one local calendar day (what the scan
// holds dated that day). Labels and tiers come from curated tables and
// detectors, never from a model. Only reads: nothing is saved with an event.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Tools/GrowthTools.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class ExplainGrowthTool final : public MCPTool {
public:
    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    static JSONValue explainEvent(std::int64_t id, const std::optional<std::string>& scanId,
                                  const ToolContext& context);
    static JSONValue explainDay(const std::string& day, const GrowthTools::DayInterval& interval,
                                const std::optional<std::string>& scanId, const ToolContext& context);
};

}  // namespace velmora
