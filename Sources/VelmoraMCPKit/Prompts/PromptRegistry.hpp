// The seven MCP prompts: ready-made user messages that tell the client's model
// which tools to call and how to answer. Every argument is checked before it
// is spliced into a text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Prompts/PromptDefinition.hpp"
#include "Protocol/JSONValue.hpp"

namespace velmora {

class PromptRegistry {
public:
    // In registry order; built once.
    static const std::vector<PromptDefinition>& prompts();

    // The array of every prompt's entry, for "prompts/list", in the running
    // system's words; the macOS table gives the source texts.
    static JSONValue listJSON();
    static JSONValue listJSON(const PlatformWords& words);

    // {"description", "messages"} for "prompts/get"; throws RPCError -32602.
    static JSONValue get(const std::string& name, const std::optional<JSONValue>& arguments);
};

}  // namespace velmora
