// The lines beside a developer-cache row: what cleaning it costs, and the
// warning shown before a destructive row is cleaned.
#pragma once

#include <optional>
#include <string>

#include "Model/DevCacheRecord.hpp"

namespace velmora {

// None for auto rows and for rows of an unknown tier text.
std::optional<std::string> rowConsequenceText(const DevCacheRecord& row);
// None unless the row is destructive.
std::optional<std::string> consequenceText(const DevCacheRecord& row);

}  // namespace velmora
