// How sure the unused rule is that an item is not used. The cases order as
// declared (medium < high), so the built-in comparisons rank them. Stored under
// the case name.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class UnusedConfidence { medium, high };

std::string_view rawValue(UnusedConfidence confidence);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedConfidence> unusedConfidenceFromRaw(std::string_view text);

}  // namespace velmora
