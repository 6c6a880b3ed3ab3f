// Stored names of the growth explanation sources.
#include "Investigation/GrowthExplanationSource.hpp"

namespace velmora {

namespace {

// Names are found by the enum's numeric value, and fromRaw pairs them with allCases by index. The
// enum, this table and allCases must keep the same order and length: staleWorktree is 5 in all
// three.
constexpr std::array<std::string_view, 8> names{"hotFolder", "signature",     "devCache", "agentModel",
                                                "unused",    "staleWorktree", "category", "snapshots"};

}  // namespace

std::string_view GrowthExplanationSources::rawValue(GrowthExplanationSource source) {
    return names[static_cast<std::size_t>(source)];
}

std::optional<GrowthExplanationSource> GrowthExplanationSources::fromRaw(std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return allCases[i];
    }
    return std::nullopt;
}

}  // namespace velmora
