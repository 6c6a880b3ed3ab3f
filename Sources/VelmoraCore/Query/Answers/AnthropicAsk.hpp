// The Anthropic Messages API as every model runner reaches it: the endpoint,
// the version header, the default model and the one request builder. The
// user's API key goes only into the request's "x-api-key" header.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Platform/HTTPTransport.hpp"

namespace velmora {

class AnthropicAsk {
public:
    static constexpr std::string_view endpoint = "https://api.anthropic.com/v1/messages";
    static constexpr std::string_view version = "2023-06-01";
    static constexpr std::string_view defaultModel = "claude-haiku-5-5";

    // Only the ASCII letters, digits, "_" and "-" of a pasted key.
    static std::string cleanKey(std::string_view key);

    // A POST of the JSON body with a 60-second time-out and the headers
    // content-type, x-api-key (the cleaned key) and anthropic-version.
    // Throws nlohmann::json::type_error when the body holds text that is not UTF-8.
    static HTTPRequest request(std::string_view apiKey, const nlohmann::json& body,
                               std::string_view endpoint = AnthropicAsk::endpoint);
};

}  // namespace velmora
