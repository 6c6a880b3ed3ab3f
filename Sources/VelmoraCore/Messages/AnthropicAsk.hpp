// The Anthropic Messages API as every model runner reaches it: the endpoint,
// the version header, the default model, the one request builder, the body of
// a cloud Ask with its six index tools, and the readers of a response and of
// the tools' arguments. The user's API key goes only into the request's
// "x-api-key" header.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/HTTPTransport.hpp"

namespace velmora {

class AnthropicAsk {
public:
    static constexpr std::string_view endpoint = "https://api.anthropic.com/v1/messages";
    static constexpr std::string_view apiVersion = "2023-06-01";
    static constexpr std::string_view defaultModel = "claude-haiku-5-5";
    // Tool rounds of one cloud Ask: at most one more request than this is sent.
    static constexpr int maxToolRounds = 6;
    // The caption under a cloud Ask answer.
    static constexpr std::string_view label =
        "Answer from Anthropic through your API key, using the tool results shown. Check before deleting.";
    // The prefix of every Anthropic API key, and the longer one of a
    // subscription (OAuth) token, which is not an API key.
    static constexpr std::string_view keyPrefix = "sk-ant-";
    static constexpr std::string_view subscriptionTokenPrefix = "sk-ant-oat";

    // The warning shown wherever a question can go to Anthropic (no final
    // full stop), with the words for the computer taken from `words`.
    static std::string banner(const PlatformWords& words = PlatformWords::system());

    // Only the ASCII letters, digits, "_" and "-" of a pasted key.
    static std::string cleanKey(std::string_view key);
    // Starts with the key prefix, has at least 40 characters and is not a
    // subscription token.
    static bool looksLikeKey(std::string_view text);
    static bool isSubscriptionToken(std::string_view text);

    // A POST of the JSON body with a 60-second time-out and the headers
    // content-type, x-api-key (the cleaned key) and anthropic-version. Text
    // that is not UTF-8 (a file name, a home folder) is sent with U+FFFD for
    // its bad bytes, so no request fails on it.
    static HTTPRequest request(std::string_view apiKey, const nlohmann::json& body,
                               std::string_view endpoint = AnthropicAsk::endpoint);

    // The body of a cloud Ask: exactly the keys model, max_tokens (2048),
    // system, tools (the six index tools), tool_choice (auto), output_config
    // (low effort) and messages.
    static nlohmann::json requestBody(std::string_view model, std::string_view system,
                                      const nlohmann::json& messages);

    // The six read-only index tools the model may call, in their fixed order:
    // search_files, top_folders, top_apps, app_cost, dev_caches,
    // changes_in_range. Their texts in the running system's words; with the
    // macOS table, in their source form.
    static const nlohmann::json& toolDefinitions();
    static nlohmann::json toolDefinitions(const PlatformWords& words);

    // A tool argument as a date: a text "yyyy-MM-dd" (blanks and tabs around
    // it allowed, pieces that are not numbers ignored) of a real day between
    // 1900 and 2200, at the start of that day in the current time zone. A day
    // the calendar would roll over (April 31) is none, as is every non-text.
    static std::optional<Date> day(const nlohmann::json& value);
    // A tool argument as an integer: a JSON number cut toward zero, or a text
    // of an optional sign and digits only. Values past the 64-bit range
    // saturate at its ends; anything else is none.
    static std::optional<std::int64_t> integer(const nlohmann::json& value);

    // Sends the request once. A cancellation stays a CancellationError; any
    // other failure of the transport becomes AnthropicAskError::network.
    static HTTPResponse send(const HTTPTransport& transport, const HTTPRequest& request,
                             std::stop_token stop);

    // The text of a Messages response: the "text" of its text blocks, joined
    // with nothing between, untrimmed (possibly empty). Throws
    // AnthropicAskError: badResponse for a body that is not a JSON object
    // (tested before the status), http for a status outside 200 to 299,
    // refused for the stop reason "refusal", badResponse for a "content" that
    // is not an array of objects.
    static std::string answerText(const HTTPResponse& response);

    // The same reading steps, giving the whole reply object, whose "content"
    // is then an array of objects.
    static nlohmann::json reply(const HTTPResponse& response);
    // The text of the text blocks of a checked reply's "content", in order.
    static std::string text(const nlohmann::json& reply);

    // The one-shot exchange of the summary and explanation runners: the
    // request with the body, sent once, its text trimmed; a reply that is
    // blank or says what is safe to delete throws AnthropicAskError::refused.
    static std::string summary(std::string_view apiKey, const nlohmann::json& body,
                               const HTTPTransport& transport, std::stop_token stop = {});
};

}  // namespace velmora
