/*
 * Converts the two confidence levels to their stored names and back; matching is case-sensitive,
 * so "High" gives nothing.
 */
#include "UnusedValues/UnusedConfidence.hpp"

namespace velmora {

std::string_view rawValue(UnusedConfidence confidence) {
    return confidence == UnusedConfidence::high ? "high" : "medium";
}

std::optional<UnusedConfidence> unusedConfidenceFromRaw(std::string_view text) {
    if (text == "medium") return UnusedConfidence::medium;
    if (text == "high") return UnusedConfidence::high;
    return std::nullopt;
}

}  // namespace velmora
