// The kind of knowledge that labelled a grown path or group, in declared
// order; stored under the case names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class GrowthExplanationSource { hotFolder, signature, devCache, agentModel, unused, staleWorktree, category, snapshots };

struct GrowthExplanationSources {
    static constexpr std::array<GrowthExplanationSource, 8> allCases{
        GrowthExplanationSource::hotFolder,  GrowthExplanationSource::signature, GrowthExplanationSource::devCache,
        GrowthExplanationSource::agentModel, GrowthExplanationSource::unused,    GrowthExplanationSource::staleWorktree,
        GrowthExplanationSource::category,   GrowthExplanationSource::snapshots};

    static std::string_view rawValue(GrowthExplanationSource source);
    static std::optional<GrowthExplanationSource> fromRaw(std::string_view text);
};

}  // namespace velmora
