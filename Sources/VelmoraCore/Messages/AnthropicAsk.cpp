#include "Messages/AnthropicAsk.hpp"

#include <nlohmann/json.hpp>

#include "Messages/AnthropicAskError.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Platform/CancellationError.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

std::string AnthropicAsk::cleanKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
        if (keep) out.push_back(c);
    }
    return out;
}

bool AnthropicAsk::isSubscriptionToken(std::string_view text) {
    return text.starts_with(subscriptionTokenPrefix);
}

bool AnthropicAsk::looksLikeKey(std::string_view text) {
    return text.starts_with(keyPrefix) && PromptFormat::characterCount(text) >= 40 &&
           !isSubscriptionToken(text);
}

std::string AnthropicAsk::banner(const PlatformWords& words) {
    return words.adapt("This question and the tool results leave your Mac");
}

HTTPRequest AnthropicAsk::request(std::string_view apiKey, const nlohmann::json& body,
                                  std::string_view endpoint) {
    HTTPRequest request;
    request.url = std::string(endpoint);
    request.method = "POST";
    request.timeout = std::chrono::seconds(60);
    request.headers = {{"content-type", "application/json"},
                       {"x-api-key", cleanKey(apiKey)},
                       {"anthropic-version", std::string(apiVersion)}};
    // nlohmann's dump never escapes "/", as the API expects. The body is only
    // read by the model, so bad UTF-8 becomes U+FFFD instead of failing.
    request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return request;
}

nlohmann::json AnthropicAsk::requestBody(std::string_view model, std::string_view system,
                                         const nlohmann::json& messages) {
    return nlohmann::json{{"model", std::string(model)},
                          {"max_tokens", 2048},
                          {"system", std::string(system)},
                          {"tools", toolDefinitions()},
                          {"tool_choice", {{"type", "auto"}}},
                          {"output_config", {{"effort", "low"}}},
                          {"messages", messages}};
}

HTTPResponse AnthropicAsk::send(const HTTPTransport& transport, const HTTPRequest& request,
                                std::stop_token stop) {
    try {
        return transport.send(request, stop);
    } catch (const CancellationError&) {
        throw CancellationError();
    } catch (const std::exception& error) {
        throw AnthropicAskError::network(error.what());
    }
}

nlohmann::json AnthropicAsk::reply(const HTTPResponse& response) {
    nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) throw AnthropicAskError::badResponse();
    if (response.status < 200 || response.status > 299) {
        std::string message = "error";
        auto error = reply.find("error");
        if (error != reply.end() && error->is_object()) {
            auto text = error->find("message");
            if (text != error->end() && text->is_string()) message = text->get<std::string>();
        }
        throw AnthropicAskError::http(response.status, message);
    }
    auto stopReason = reply.find("stop_reason");
    if (stopReason != reply.end() && stopReason->is_string() && *stopReason == "refusal")
        throw AnthropicAskError::refused();
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_array()) throw AnthropicAskError::badResponse();
    for (const auto& block : *content) {
        if (!block.is_object()) throw AnthropicAskError::badResponse();
    }
    return reply;
}

std::string AnthropicAsk::text(const nlohmann::json& reply) {
    std::string text;
    for (const auto& block : reply.at("content")) {
        auto type = block.find("type");
        if (type == block.end() || !type->is_string() || *type != "text") continue;
        auto piece = block.find("text");
        if (piece != block.end() && piece->is_string()) text += piece->get<std::string>();
    }
    return text;
}

std::string AnthropicAsk::answerText(const HTTPResponse& response) {
    return text(reply(response));
}

std::string AnthropicAsk::summary(std::string_view apiKey, const nlohmann::json& body,
                                  const HTTPTransport& transport, std::stop_token stop) {
    const HTTPRequest built = request(apiKey, body);
    std::string text = answerText(send(transport, built, stop));
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
    if (!InvestigationPrompt::isAcceptable(text)) throw AnthropicAskError::refused();
    return text;
}

}  // namespace velmora
