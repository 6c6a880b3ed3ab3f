/*
 * Builds the JSON Schema fragments with which tool definitions describe their answers. The fixed
 * fragments are function-local statics, built on the first call and handed out by const reference,
 * so callers share one value and must copy it before changing it. The functions that extend a
 * schema take it by value and pass it through withMember, so a caller that passes a copy keeps its
 * own schema unchanged.
 */
#include "Tools/OutputSchema.hpp"

namespace velmora::OutputSchema {
namespace {

// nullable("string") gives {"type": ["string", "null"]}, so a member can be required and still
// hold null.
JSONValue nullable(const char* type) { return JSONValue{{"type", JSONValue::array({type, "null"})}}; }

// Sets one property and makes it required.
JSONValue withMember(JSONValue schema, const std::string& name, const JSONValue& member) {
    if (!schema.is_object()) return schema;
    // A missing or wrongly typed "properties" is replaced by an empty object, so the assignment
    // below has an object to write into. A property that already has this name is overwritten.
    JSONValue properties = schema.contains("properties") && schema["properties"].is_object() ? schema["properties"]
                                                                                            : JSONValue::object();
    properties[name] = member;
    schema["properties"] = std::move(properties);
    JSONValue required = schema.contains("required") && schema["required"].is_array() ? schema["required"]
                                                                                     : JSONValue::array();
    bool listed = false;
    // Keeps "required" free of duplicates, so adding the same member a second time leaves the list
    // as it was. is_string comes before get_ref because an entry of another type has no string to
    // refer to. ["entries"] plus "summary" becomes ["entries", "summary"].
    for (const auto& r : required) listed = listed || (r.is_string() && r.get_ref<const std::string&>() == name);
    if (!listed) required.push_back(name);
    schema["required"] = std::move(required);
    return schema;
}

}  // namespace

const JSONValue& string() {
    static const JSONValue v{{"type", "string"}};
    return v;
}
const JSONValue& nullableString() {
    static const JSONValue v = nullable("string");
    return v;
}
const JSONValue& integer() {
    static const JSONValue v{{"type", "integer"}};
    return v;
}
const JSONValue& boolean() {
    static const JSONValue v{{"type", "boolean"}};
    return v;
}
const JSONValue& object() {
    static const JSONValue v{{"type", "object"}};
    return v;
}
const JSONValue& nullableObject() {
    static const JSONValue v = nullable("object");
    return v;
}
const JSONValue& array() {
    static const JSONValue v{{"type", "array"}, {"items", {{"type", "object"}}}};
    return v;
}
const JSONValue& stringArray() {
    static const JSONValue v{{"type", "array"}, {"items", {{"type", "string"}}}};
    return v;
}
const JSONValue& cursor() {
    static const JSONValue v{{"type", JSONValue::array({"string", "null"})},
                             {"description", "Pass as cursor to get the next page; null on the last page."}};
    return v;
}
const JSONValue& bytes() {
    static const JSONValue v{{"type", "object"},
                             {"properties", {{"bytes", {{"type", "integer"}}}, {"human", {{"type", "string"}}}}},
                             {"required", JSONValue::array({"bytes", "human"})}};
    return v;
}
const JSONValue& scanAge() {
    // All three fields are both required and nullable: without a scan the keys are still present
    // and hold null.
    static const JSONValue v{
        {"type", "object"},
        {"description", "When the scan behind this result was taken. Null fields when no scan applies."},
        {"properties",
         {{"scan_id", nullable("string")}, {"scanned_at", nullable("string")}, {"age_hours", nullable("number")}}},
        {"required", JSONValue::array({"scan_id", "scanned_at", "age_hours"})}};
    return v;
}
const JSONValue& summary() {
    static const JSONValue v{{"type", "string"},
                             {"description",
                              "Short human summary: a title line, at most three short lines and a small text bar "
                              "chart in a code fence. Show it to the user as is."}};
    return v;
}

// Names in `required` are not checked against `properties`; the caller keeps the two in step.
JSONValue object(JSONValue properties, const std::vector<std::string>& required) {
    return JSONValue{{"type", "object"}, {"properties", std::move(properties)}, {"required", JSON::strings(required)}};
}

JSONValue withScanAge(JSONValue schema) { return withMember(std::move(schema), "scan_age", scanAge()); }

JSONValue withSummary(JSONValue schema) { return withMember(std::move(schema), "summary", summary()); }

}  // namespace velmora::OutputSchema
