#include "Tools/ToolDefinition.hpp"

#include "AppViews/AppViews.hpp"
#include "Tools/OutputSchema.hpp"

namespace velmora {

JSONValue ToolDefinition::json(bool appsEnabled) const {
    JSONValue annotations{{"title", title}, {"readOnlyHint", readOnly}, {"idempotentHint", readOnly},
                          {"openWorldHint", false}};
    if (!readOnly) annotations["destructiveHint"] = false;
    JSONValue entry{{"name", name},
                    {"title", title},
                    {"description", description},
                    {"inputSchema", inputSchema},
                    {"annotations", std::move(annotations)}};
    if (outputSchema) entry["outputSchema"] = OutputSchema::withSummary(OutputSchema::withScanAge(*outputSchema));
    JSONValue metaObject = meta && meta->is_object() ? *meta : JSONValue::object();
    if (appsEnabled) {
        if (const auto uri = AppViews::resourceURI(name)) {
            metaObject["ui"] = JSONValue{{"resourceUri", *uri}};
            metaObject["ui/resourceUri"] = *uri;
        }
    }
    if (!metaObject.empty()) entry["_meta"] = std::move(metaObject);
    return entry;
}

}  // namespace velmora
