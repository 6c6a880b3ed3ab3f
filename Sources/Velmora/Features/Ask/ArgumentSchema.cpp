/*
 * Describes tool arguments in two steps: the static makers of ArgumentProperty fill in the fields
 * that suit one type, and ArgumentSchema::object turns a list of them into one JSON object. The
 * ordered JSON type keeps the members in the order they are added, so the caller's order reaches
 * the output.
 */
#include "Features/Ask/ArgumentSchema.hpp"

namespace velmora {

namespace {

const char* typeName(ArgumentProperty::Type type) {
    switch (type) {
        case ArgumentProperty::Type::integer:
            return "integer";
        case ArgumentProperty::Type::boolean:
            return "boolean";
        // A choice travels as a string; its "enum" list, added in object, is what sets it apart
        // from free text.
        case ArgumentProperty::Type::text:
        case ArgumentProperty::Type::choice:
            break;
    }
    return "string";
}

}  // namespace

// The one maker that can mark its property as required; the others pass false.
ArgumentProperty ArgumentProperty::text(std::string name, std::string guide, bool required) {
    return ArgumentProperty{std::move(name), Type::text,   std::move(guide), {},
                            std::nullopt,    std::nullopt, required};
}

ArgumentProperty ArgumentProperty::integer(std::string name, std::string guide, std::optional<int> minimum,
                                           std::optional<int> maximum) {
    return ArgumentProperty{std::move(name), Type::integer, std::move(guide), {}, minimum, maximum, false};
}

ArgumentProperty ArgumentProperty::boolean(std::string name, std::string guide) {
    return ArgumentProperty{std::move(name), Type::boolean, std::move(guide), {}, std::nullopt,
                            std::nullopt,    false};
}

ArgumentProperty ArgumentProperty::choice(std::string name, std::string guide,
                                          std::vector<std::string> choices) {
    return ArgumentProperty{std::move(name), Type::choice, std::move(guide), std::move(choices), std::nullopt,
                            std::nullopt,    false};
}

nlohmann::ordered_json ArgumentSchema::object(const std::vector<ArgumentProperty>& properties,
                                              const std::optional<std::string>& description) {
    // The double braces matter: one inner pair makes the object {"type": "object"}, while single
    // braces would make an array of two strings.
    nlohmann::ordered_json schema{{"type", "object"}};
    if (description) schema["description"] = *description;
    // Made an object explicitly, so an empty property list gives {} and not null.
    nlohmann::ordered_json listed = nlohmann::ordered_json::object();
    nlohmann::ordered_json required = nlohmann::ordered_json::array();
    for (const auto& property : properties) {
        nlohmann::ordered_json entry{{"type", typeName(property.type)}};
        if (!property.guide.empty()) entry["description"] = property.guide;
        if (property.type == ArgumentProperty::Type::choice) entry["enum"] = property.choices;
        // Tests for presence, not value, so a minimum of 0 is still written.
        if (property.minimum) entry["minimum"] = *property.minimum;
        if (property.maximum) entry["maximum"] = *property.maximum;
        // Names must be unique, as a second property of the same name would replace the first
        // entry.
        listed[property.name] = std::move(entry);
        if (property.required) required.push_back(property.name);
    }
    schema["properties"] = std::move(listed);
    if (!required.empty()) schema["required"] = std::move(required);
    return schema;
}

}  // namespace velmora
