/*
 * Prepares a tool's static description for clients. adapted() rewrites the texts of a copy and
 * leaves the original untouched, while json() builds the list entry from whichever definition it
 * is called on. json() adapts no words itself, so adapted() has to come first, as
 * ToolRegistry::definitions does it.
 */
#include "Tools/ToolDefinition.hpp"

#include "AppViews/AppViews.hpp"
#include "Model/PlatformWords.hpp"
#include "Tools/OutputSchema.hpp"

namespace velmora {

namespace {

// Every "description" text of a schema, at any depth, in the table's words;
// names, types and enumerations stay as they are.
void adaptDescriptions(JSONValue& schema, const PlatformWords& words) {
    if (schema.is_array()) {
        for (auto& element : schema) adaptDescriptions(element, words);
        return;
    }
    if (!schema.is_object()) return;
    for (auto& [key, value] : schema.items()) {
        // The string check matters for an argument that is itself called "description": its value
        // is a schema object, so the walk goes into it instead of treating it as text.
        if (key == "description" && value.is_string()) {
            value = words.adapt(value.get<std::string>());
        } else if (key != "enum" && key != "const") {
            adaptDescriptions(value, words);
        }
    }
}

}  // namespace

ToolDefinition ToolDefinition::adapted(const PlatformWords& words) const {
    ToolDefinition copy = *this;
    copy.title = words.adapt(title);
    copy.description = words.adapt(description);
    adaptDescriptions(copy.inputSchema, words);
    if (copy.outputSchema) adaptDescriptions(*copy.outputSchema, words);
    return copy;
}

JSONValue ToolDefinition::json(bool appsEnabled) const {
    JSONValue annotations{{"title", title}, {"readOnlyHint", readOnly}, {"idempotentHint", readOnly},
                          {"openWorldHint", false}};
    if (!readOnly) annotations["destructiveHint"] = false;
    JSONValue entry{{"name", name},
                    {"title", title},
                    {"description", description},
                    {"inputSchema", inputSchema},
                    {"annotations", std::move(annotations)}};
    // ToolRegistry::finish adds both members to object payloads, so the announced schema has to
    // carry them too.
    if (outputSchema) entry["outputSchema"] = OutputSchema::withSummary(OutputSchema::withScanAge(*outputSchema));
    JSONValue metaObject = meta && meta->is_object() ? *meta : JSONValue::object();
    if (appsEnabled) {
        if (const auto uri = AppViews::resourceURI(name)) {
            // The same link goes in twice, nested and under a flat key; other members of `meta`
            // stay.
            metaObject["ui"] = JSONValue{{"resourceUri", *uri}};
            metaObject["ui/resourceUri"] = *uri;
        }
    }
    if (!metaObject.empty()) entry["_meta"] = std::move(metaObject);
    return entry;
}

}  // namespace velmora
