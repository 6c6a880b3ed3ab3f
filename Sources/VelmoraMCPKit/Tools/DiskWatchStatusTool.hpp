// disk_watch_status: the desktop application's disk watch at a glance for an
// agent: the newest free-space sample, the change of used space over the day
// before it, the open events, the forecast, the watch rules with their
// newest readings, and the alert settings as far as they can be read. Only
// reads: the index and the user-defaults file.
#pragma once

#include <chrono>

#include "DiskWatch/DiskForecast.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchRuleStatus.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class DiskWatchStatusTool final : public MCPTool {
public:
    static constexpr std::size_t listedOpenEvents = 10;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // "taken_at", "age_minutes", "volume_uuid", "source", "total", "used",
    // "free", "purgeable_estimate", "free_percent".
    static JSONValue sampleJSON(const VolumeSample& sample, std::chrono::system_clock::time_point now);
    // "full_date", "days_to_full", "basis_days", "confidence", "growth_per_day", "estimate".
    static JSONValue forecastJSON(const DiskForecast& forecast);
    // "source", "name", "limit", "current", "over", "measured_at", "measured_by".
    static JSONValue ruleJSON(const WatchRuleStatus& status);
};

}  // namespace velmora
