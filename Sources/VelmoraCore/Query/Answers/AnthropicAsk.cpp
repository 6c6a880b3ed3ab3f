/*
 * Turns a key, a JSON body and an endpoint into a ready POST request; nothing is sent here. The
 * key is filtered on its way into the header, so spaces or line breaks picked up in pasting do not
 * get there.
 */
#include "Query/Answers/AnthropicAsk.hpp"

#include <nlohmann/json.hpp>

namespace velmora {

std::string AnthropicAsk::cleanKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        // Spelled-out ASCII ranges keep the result independent of the locale: " ab-1\n" becomes
        // "ab-1".
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
        if (keep) out.push_back(c);
    }
    return out;
}

HTTPRequest AnthropicAsk::request(std::string_view apiKey, const nlohmann::json& body,
                                  std::string_view endpoint) {
    HTTPRequest request;
    request.url = std::string(endpoint);
    request.method = "POST";
    request.timeout = std::chrono::seconds(60);
    request.headers = {{"content-type", "application/json"},
                       {"x-api-key", cleanKey(apiKey)},
                       {"anthropic-version", std::string(version)}};
    // nlohmann's dump never escapes "/", as the API expects.
    request.body = body.dump();
    return request;
}

}  // namespace velmora
