// A tool's static description and its "tools/list" entry. Its texts are
// written in their macOS form; a client reads them in the words of the
// running system (adapted()).
#pragma once

#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora {

struct PlatformWords;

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

    // The definition with its title, its description and the description of
    // every argument and result field in the words of `words`.
    ToolDefinition adapted(const PlatformWords& words) const;
};

}  // namespace velmora
