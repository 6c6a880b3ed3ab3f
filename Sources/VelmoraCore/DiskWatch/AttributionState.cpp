/*
 * Converts a state to its stored text and back; reading compares the text with rawValue of each
 * listed state, so a new state needs both a case in the switch and an array entry.
 */
#include "DiskWatch/AttributionState.hpp"

namespace velmora {

std::string_view rawValue(AttributionState value) {
    switch (value) {
        case AttributionState::pending:
            return "pending";
        case AttributionState::partial:
            return "partial";
        case AttributionState::complete:
            return "complete";
        case AttributionState::unavailable:
            return "unavailable";
    }
    return {};
}

std::optional<AttributionState> attributionStateFromRaw(std::string_view text) {
    for (auto value : allAttributionStates) {
        if (rawValue(value) == text) return value;
    }
    return std::nullopt;
}

}  // namespace velmora
