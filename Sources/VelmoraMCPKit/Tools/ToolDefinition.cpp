#include "Tools/ToolDefinition.hpp"

namespace velmora {

JSONValue ToolDefinition::json(bool) const {
    JSONValue annotations{{"title", title}, {"readOnlyHint", readOnly}, {"idempotentHint", readOnly},
                          {"openWorldHint", false}};
    if (!readOnly) annotations["destructiveHint"] = false;
    JSONValue entry{{"name", name},
                    {"title", title},
                    {"description", description},
                    {"inputSchema", inputSchema},
                    {"annotations", std::move(annotations)}};
    if (outputSchema) entry["outputSchema"] = *outputSchema;
    if (meta && meta->is_object() && !meta->empty()) entry["_meta"] = *meta;
    return entry;
}

}  // namespace velmora
