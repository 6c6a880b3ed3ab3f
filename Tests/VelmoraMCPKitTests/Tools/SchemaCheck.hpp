// A small JSON Schema check for the subset the output schemas use: "type"
// (one or a list), "properties", "required", "items", "additionalProperties"
// (false or a schema), "enum", "minimum" and "maximum". Returns the first
// problem as text, or the empty text when the value is accepted.
#pragma once

#include <set>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora::test {

// A float with no fraction counts as an integer: 3.0 survives the round trip through long long
// unchanged, while 3.5 comes back as 3 and is refused. A type name not listed here matches
// nothing, so a misspelt one makes the check fail.
inline bool matchesType(const JSONValue& value, const std::string& type) {
    if (type == "null") return value.is_null();
    if (type == "boolean") return value.is_boolean();
    if (type == "integer") {
        return value.is_number_integer() || (value.is_number_float() && value.get<double>() == static_cast<double>(static_cast<long long>(value.get<double>())));
    }
    if (type == "number") return value.is_number();
    if (type == "string") return value.is_string();
    if (type == "array") return value.is_array();
    if (type == "object") return value.is_object();
    return false;
}

// Walks schema and value together, depth first, and stops at the first problem. The path in "at"
// grows with each level, for example "$.categories[0].bytes", so the message shows where the value
// went wrong.
inline std::string schemaProblem(const JSONValue& schema, const JSONValue& value, const std::string& at = "$") {
    if (!schema.is_object()) return at + ": schema is not an object";
    static const std::set<std::string> known = {"type", "properties", "required", "items", "additionalProperties",
                                                "enum", "minimum", "maximum", "description", "default"};
    // An unknown keyword is a problem in itself; skipping it would let a schema pass with a rule
    // nobody checked. "description" and "default" are allowed but have no effect on the result.
    for (const auto& [key, unused] : schema.items()) {
        if (!known.count(key)) return at + ": schema uses an unchecked keyword " + key;
    }
    if (schema.contains("type")) {
        const auto& type = schema["type"];
        bool ok = false;
        if (type.is_string()) ok = matchesType(value, type.get<std::string>());
        // For a list, one matching type is enough. A plain string type loops over an empty array
        // here and keeps the result from the line above.
        for (const auto& t : type.is_array() ? type : JSONValue::array()) ok = ok || matchesType(value, t.get<std::string>());
        if (!ok) return at + ": " + JSON::compactString(value).substr(0, 80) + " is not of type " + JSON::compactString(type);
    }
    if (schema.contains("enum")) {
        bool found = false;
        for (const auto& e : schema["enum"]) found = found || e == value;
        if (!found) return at + ": not one of the enum values";
    }
    // Both bounds are inclusive, and they are skipped for values that are not numbers, so a null
    // allowed by "type" passes.
    if (value.is_number()) {
        if (schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>()) return at + ": below minimum";
        if (schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>()) return at + ": above maximum";
    }
    if (value.is_object()) {
        for (const auto& name : schema.value("required", JSONValue::array())) {
            if (!value.contains(name.get<std::string>())) return at + ": missing required " + name.get<std::string>();
        }
        const JSONValue properties = schema.value("properties", JSONValue::object());
        // A member listed in "properties" is checked against its own schema;
        // "additionalProperties" is consulted just for the rest. If that is absent or true,
        // unlisted members are accepted.
        for (const auto& [key, member] : value.items()) {
            if (properties.contains(key)) {
                if (auto p = schemaProblem(properties[key], member, at + "." + key); !p.empty()) return p;
            } else if (schema.contains("additionalProperties")) {
                const auto& extra = schema["additionalProperties"];
                if (extra.is_boolean() && !extra.get<bool>()) return at + ": unexpected member " + key;
                if (extra.is_object()) {
                    if (auto p = schemaProblem(extra, member, at + "." + key); !p.empty()) return p;
                }
            }
        }
    }
    // One schema applies to each element, so an empty array passes.
    if (value.is_array() && schema.contains("items")) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto p = schemaProblem(schema["items"], value[i], at + "[" + std::to_string(i) + "]"); !p.empty()) return p;
        }
    }
    return "";
}

}  // namespace velmora::test
