// What one signal says about the use of an item: evidence that it is unused,
// a sign of use, a fact shown beside it, or a reason it must not be removed.
// Stored under the case name.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class UnusedVerdict { unused, active, context, blocker };

std::string_view rawValue(UnusedVerdict verdict);
// Exact match of a stored name; any other text gives nothing.
std::optional<UnusedVerdict> unusedVerdictFromRaw(std::string_view text);

}  // namespace velmora
