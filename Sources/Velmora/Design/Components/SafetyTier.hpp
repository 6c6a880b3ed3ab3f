// The three reclaim safety tiers as the views key their totals, with the same
// stored texts as the core's reclaim safety.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class SafetyTier { autoTier, confirm, destructive };

struct SafetyTiers {
    static constexpr std::array<SafetyTier, 3> allCases{SafetyTier::autoTier, SafetyTier::confirm,
                                                        SafetyTier::destructive};
    static std::string_view rawValue(SafetyTier tier);
    // Exact, case-sensitive; any other text is no tier.
    static std::optional<SafetyTier> fromRaw(std::string_view raw);
};

}  // namespace velmora
