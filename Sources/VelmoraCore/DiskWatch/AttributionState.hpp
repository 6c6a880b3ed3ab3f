// How complete a growth event's attribution is; every event starts pending, and the attributor leaves it
// partial, complete or unavailable. Stored as its case name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class AttributionState {
    pending,
    partial,
    complete,
    unavailable,
};

inline constexpr std::array<AttributionState, 4> allAttributionStates{
    AttributionState::pending, AttributionState::partial, AttributionState::complete,
    AttributionState::unavailable};

std::string_view rawValue(AttributionState value);
// Exact match of a stored text; any other text gives nothing.
std::optional<AttributionState> attributionStateFromRaw(std::string_view text);

}  // namespace velmora
