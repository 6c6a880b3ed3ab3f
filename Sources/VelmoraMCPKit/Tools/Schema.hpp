// Builders of tool input schemas (JSON Schema objects).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora::Schema {

const JSONValue& scanIdProperty();
const JSONValue& cursorProperty();
JSONValue limitProperty(std::int64_t defaultValue, std::int64_t max);

// {"type": "object", "properties", "additionalProperties": false} and
// "required" when any name is required.
JSONValue object(JSONValue properties, const std::vector<std::string>& required = {});

}  // namespace velmora::Schema
