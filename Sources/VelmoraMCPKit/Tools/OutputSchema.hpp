// Builders of tool output schemas. The "tools/list" entry extends every
// output schema with the "scan_age" and "summary" members that finishing
// adds to each payload.
#pragma once

#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"

namespace velmora::OutputSchema {

const JSONValue& string();
const JSONValue& nullableString();
const JSONValue& integer();
const JSONValue& boolean();
const JSONValue& object();
const JSONValue& nullableObject();
const JSONValue& array();
const JSONValue& stringArray();
const JSONValue& cursor();
const JSONValue& bytes();
const JSONValue& scanAge();
const JSONValue& summary();

// {"type": "object", "properties", "required"} ("required" even when empty).
JSONValue object(JSONValue properties, const std::vector<std::string>& required);

JSONValue withScanAge(JSONValue schema);
JSONValue withSummary(JSONValue schema);

}  // namespace velmora::OutputSchema
