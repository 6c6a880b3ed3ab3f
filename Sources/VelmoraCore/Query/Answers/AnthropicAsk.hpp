// The Anthropic Messages API as every model runner reaches it: the endpoint,
// the version header, the default model and the one request builder. The
// user's API key goes only into the request's "x-api-key" header.
#pragma once

#include <stop_token>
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

    // Sends the request once. A cancellation stays a CancellationError; any
    // other failure of the transport becomes AnthropicAskError::network.
    static HTTPResponse send(const HTTPTransport& transport, const HTTPRequest& request, std::stop_token stop);

    // The text of a Messages response: the "text" of its text blocks, joined
    // with nothing between, untrimmed (possibly empty). Throws
    // AnthropicAskError: badResponse for a body that is not a JSON object
    // (tested before the status), http for a status outside 200 to 299,
    // refused for the stop reason "refusal", badResponse for a "content" that
    // is not an array of objects.
    static std::string answerText(const HTTPResponse& response);

    // The one-shot exchange of the summary and explanation runners: the
    // request with the body, sent once, its text trimmed; a reply that is
    // blank or says what is safe to delete throws AnthropicAskError::refused.
    static std::string summary(std::string_view apiKey, const nlohmann::json& body, const HTTPTransport& transport,
                               std::stop_token stop = {});
};

}  // namespace velmora
