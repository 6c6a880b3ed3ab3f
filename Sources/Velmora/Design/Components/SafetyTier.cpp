// Safety tier texts.
#include "Design/Components/SafetyTier.hpp"

namespace velmora {

std::string_view SafetyTiers::rawValue(SafetyTier tier) {
    switch (tier) {
        case SafetyTier::autoTier: return "auto";
        case SafetyTier::confirm: return "confirm";
        case SafetyTier::destructive: return "destructive";
    }
    // Reached just for a value outside the three enumerators.
    return "auto";
}

std::optional<SafetyTier> SafetyTiers::fromRaw(std::string_view raw) {
    // Searching through `rawValue` keeps both directions on one set of texts; a new tier must also
    // join `allCases` to be found.
    for (const SafetyTier tier : allCases) {
        if (rawValue(tier) == raw) {
            return tier;
        }
    }
    return std::nullopt;
}

}  // namespace velmora
