// growth_timeline: what arrived when in one scan, per day, week or month of
// the last N days, with each period's top categories and folders, and the
// disk-watch events that overlap those days. Only reads the index.
#pragma once

#include <optional>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DayTimelineTypes.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class GrowthTimelineTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultDays = 30;
    static constexpr std::int64_t maxDays = 3650;
    static constexpr std::int64_t defaultLimit = 31;
    static constexpr std::int64_t maxLimit = 400;
    static constexpr std::size_t listedEvents = 20;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // The "granularity" argument; none for automatic. Throws RPCError -32602.
    static std::optional<DateBucketGranularity> parseGranularity(const ToolArguments& arguments);
    // One element of "buckets".
    static JSONValue bucketJSON(const DayTimelineBucket& bucket);
};

}  // namespace velmora
