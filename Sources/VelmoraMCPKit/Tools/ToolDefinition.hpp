// A tool's static description and its "tools/list" entry.
#pragma once

#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora {

struct ToolDefinition {
    std::string name;
    std::string title;
    std::string description;
    JSONValue inputSchema;
    bool readOnly = true;
    std::optional<JSONValue> outputSchema;
    std::optional<JSONValue> meta;

    // The "tools/list" entry: name, title, description, input schema,
    // annotations, the output schema with "scan_age" and "summary", and the
    // view link in "_meta" when the client shows views.
    JSONValue json(bool appsEnabled) const;
};

}  // namespace velmora
