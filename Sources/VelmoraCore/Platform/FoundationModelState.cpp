/*
 * Maps each state to its text and back, with rawValue() as the only table: fromRaw() searches
 * allCases through it, so a state missing from that array could be written but not read back.
 */
#include "Platform/FoundationModelState.hpp"

namespace velmora::FoundationModelStates {

std::string_view rawValue(FoundationModelState state) {
    switch (state) {
        case FoundationModelState::available: return "available";
        case FoundationModelState::deviceNotEligible: return "deviceNotEligible";
        case FoundationModelState::appleIntelligenceOff: return "appleIntelligenceOff";
        case FoundationModelState::modelNotReady: return "modelNotReady";
        case FoundationModelState::osTooOld: return "osTooOld";
    }
    // Reached only by a value outside the enumerators.
    return "deviceNotEligible";
}

std::optional<FoundationModelState> fromRaw(std::string_view text) {
    for (auto state : allCases)
        if (rawValue(state) == text) return state;
    return std::nullopt;
}

}  // namespace velmora::FoundationModelStates
