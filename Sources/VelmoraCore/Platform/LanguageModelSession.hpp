// One conversation with the on-device language model, made from instructions
// and tools: replies as growing text snapshots, or generated structures that
// follow a JSON schema, whole or as growing partial structures. A session
// keeps what was said in it; a caller that wants a fresh context makes a new
// session.
//
// Every call blocks its thread until the reply ends. It throws
// OnDeviceModelError for a failure of the model, CancellationError once
// `stop` is requested, and passes on unchanged whatever a tool's call throws.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Platform/GenerationOptions.hpp"

namespace velmora {

class LanguageModelSession {
public:
    using OnSnapshot = std::function<void(const std::string& wholeTextSoFar)>;
    using OnPartial = std::function<void(const nlohmann::json& structureSoFar)>;

    virtual ~LanguageModelSession() = default;

    // A streamed text reply: `onSnapshot` gets the whole text so far, each
    // snapshot replacing the one before. While it runs the model may call
    // the session's tools.
    virtual void streamResponse(std::string_view prompt, const GenerationOptions& options,
                                const OnSnapshot& onSnapshot, std::stop_token stop) = 0;

    // A structure generated under the schema, whole; the schema goes into the
    // prompt when `includeSchemaInPrompt`.
    virtual nlohmann::json respond(std::string_view prompt, const nlohmann::ordered_json& schema,
                                   bool includeSchemaInPrompt, const GenerationOptions& options,
                                   std::stop_token stop) = 0;

    // The same, streamed: `onPartial` gets the structure so far, whose
    // properties appear as they are generated.
    virtual void streamResponse(std::string_view prompt, const nlohmann::ordered_json& schema,
                                const GenerationOptions& options, const OnPartial& onPartial,
                                std::stop_token stop) = 0;
};

}  // namespace velmora
