#include "Messages/AnthropicAskError.hpp"

#include <fmt/format.h>

namespace velmora {

AnthropicAskError::AnthropicAskError(Kind kind, int status, std::string text)
    : std::runtime_error(describe(kind, status, text)),
      kind_(kind),
      status_(status),
      text_(std::move(text)) {}

AnthropicAskError AnthropicAskError::http(int status, std::string message) {
    return AnthropicAskError(Kind::http, status, std::move(message));
}

AnthropicAskError AnthropicAskError::network(std::string text) {
    return AnthropicAskError(Kind::network, 0, std::move(text));
}

std::string AnthropicAskError::describe(Kind kind, int status, const std::string& text) {
    switch (kind) {
        case Kind::http:
            if (status == 401 || status == 403)
                return "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key.";
            if (status == 429) return "Anthropic is rate limiting this key. Try again in a minute.";
            return fmt::format("Anthropic returned {}: {}", status, text);
        case Kind::network:
            return fmt::format("Could not reach Anthropic: {}", text);
        case Kind::refused:
            return "The model declined this question.";
        case Kind::badResponse:
            return "Anthropic sent a response Velmora could not read.";
    }
    return "Anthropic sent a response Velmora could not read.";
}

}  // namespace velmora
