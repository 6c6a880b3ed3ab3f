// Whether the system's on-device language model can answer now, and if not,
// why. Raw values are the case names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class FoundationModelState { available, deviceNotEligible, appleIntelligenceOff, modelNotReady, osTooOld };

namespace FoundationModelStates {
inline constexpr std::array<FoundationModelState, 5> allCases{
    FoundationModelState::available, FoundationModelState::deviceNotEligible,
    FoundationModelState::appleIntelligenceOff, FoundationModelState::modelNotReady, FoundationModelState::osTooOld};

std::string_view rawValue(FoundationModelState state);
std::optional<FoundationModelState> fromRaw(std::string_view text);
}  // namespace FoundationModelStates

}  // namespace velmora
