/*
 * Builds the JSON Schema pieces that tool definitions share: fixed properties as constants made on
 * first use, and the limit property and the enclosing object anew for each call.
 */
#include "Tools/Schema.hpp"

namespace velmora::Schema {

const JSONValue& scanIdProperty() {
    static const JSONValue value{{"type", "string"},
                                 {"description",
                                  "Scan id from list_scans. Defaults to default_scan_id from list_scans: the newest "
                                  "complete scan covering the home folder."}};
    return value;
}

const JSONValue& cursorProperty() {
    static const JSONValue value{
        {"type", "string"},
        {"description", "Opaque paging cursor: pass next_cursor from the previous result to get the next page."}};
    return value;
}

// The default and the maximum go into both the schema keywords and the text, so limitProperty(50,
// 200) ends its description with "(default 50, max 200)".
JSONValue limitProperty(std::int64_t defaultValue, std::int64_t max) {
    return JSONValue{{"type", "integer"},
                     {"minimum", 1},
                     {"maximum", max},
                     {"default", defaultValue},
                     {"description", "Maximum rows to return (default " + std::to_string(defaultValue) + ", max " +
                                         std::to_string(max) + ")."}};
}

JSONValue object(JSONValue properties, const std::vector<std::string>& required) {
    JSONValue schema{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    // With no required names the key is left out rather than written as an empty array.
    if (!required.empty()) schema["required"] = JSON::strings(required);
    return schema;
}

}  // namespace velmora::Schema
