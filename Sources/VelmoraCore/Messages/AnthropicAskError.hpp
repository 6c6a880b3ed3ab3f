// A failed exchange with the Anthropic Messages API, with the one sentence the
// user sees for it. No case ever carries the API key.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class AnthropicAskError : public std::runtime_error {
public:
    enum class Kind { http, network, refused, badResponse };

    static AnthropicAskError http(int status, std::string message);
    static AnthropicAskError network(std::string text);
    static AnthropicAskError refused() { return AnthropicAskError(Kind::refused, 0, {}); }
    static AnthropicAskError badResponse() { return AnthropicAskError(Kind::badResponse, 0, {}); }

    Kind kind() const { return kind_; }
    int status() const { return status_; }             // http only
    const std::string& text() const { return text_; }  // the message (http) or the network text
    // The sentence shown to the user; also what().
    std::string errorDescription() const { return what(); }

private:
    AnthropicAskError(Kind kind, int status, std::string text);
    static std::string describe(Kind kind, int status, const std::string& text);

    Kind kind_;
    int status_;
    std::string text_;
};

}  // namespace velmora
