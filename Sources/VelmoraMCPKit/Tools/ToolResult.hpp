// A tool's answer and its "tools/call" result object.
#pragma once

#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora {

struct ToolResult {
    JSONValue payload;
    bool isError = false;

    // A failed result whose payload is {"error": message}.
    static ToolResult failure(const std::string& message);

    // {"content": [text items], "structuredContent": payload, "isError": false},
    // or for a failure {"content": [the message], "isError": true} with no
    // structured content (clients check it against the output schema).
    JSONValue json() const;
};

}  // namespace velmora
