// Asks the Anthropic Messages API once, with the user's own key and no
// tools, where new disk space went. The key goes only into the request
// header, never into a log or an error text.
#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "Investigation/GrowthExplanation.hpp"
#include "Platform/HTTPTransport.hpp"

namespace velmora {

class GrowthAnthropicRunner {
public:
    GrowthAnthropicRunner(std::string apiKey, std::string model,
                          std::shared_ptr<const HTTPTransport> transport = HTTPTransport::system());

    const std::string& model() const { return model_; }

    // The summary. Throws CancellationError when `stop` ends the exchange and
    // AnthropicAskError for every other failure; a reply that fails the
    // acceptance test is `refused`. Nothing is retried.
    std::string summarize(const GrowthExplanation& explanation, std::string_view home, std::stop_token stop = {}) const;

private:
    std::string apiKey_;
    std::string model_;
    std::shared_ptr<const HTTPTransport> transport_;
};

}  // namespace velmora
