// The output budget: a payload whose compact JSON is too large is shrunk by
// halving its largest arrays and marked as truncated.
#pragma once

#include <cstddef>

#include "Protocol/JSONValue.hpp"

namespace velmora::ResultBudget {

inline constexpr std::size_t toolBudget = 20000;

JSONValue fit(JSONValue value, std::size_t maxBytes);

}  // namespace velmora::ResultBudget
