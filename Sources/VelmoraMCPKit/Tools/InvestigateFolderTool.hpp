// investigate_folder: why one folder of a scan is the size it is: its total,
// largest children with their share, file-type mix, the age of its bytes,
// its growth since an older scan, what inside it is reclaimable (with tiers
// and selectors preview_reclaim accepts), the reclaimable item around it and
// the curated facts of well-known paths. Reads only.
#pragma once

#include "Query/AgeProfile.hpp"
#include "Query/InvestigationReclaimable.hpp"
#include "Tools/MCPTool.hpp"

namespace velmora {

class InvestigateFolderTool final : public MCPTool {
public:
    static constexpr std::int64_t defaultLimit = 8;
    static constexpr std::int64_t maxLimit = 25;
    // The reclaimable rows listed; "item_count" counts them all.
    static constexpr std::size_t reclaimableRows = 20;
    // Seconds the type and age pass may read file rows before it reports partial coverage.
    static constexpr double profileBudgetSeconds = 5;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // {"has_dates", "buckets"} of one age profile.
    static JSONValue ageJSON(const AgeProfile& profile);
    // One reclaimable thing with its selector for preview_reclaim.
    static JSONValue reclaimableJSON(const InvestigationReclaimable& item);
};

}  // namespace velmora
