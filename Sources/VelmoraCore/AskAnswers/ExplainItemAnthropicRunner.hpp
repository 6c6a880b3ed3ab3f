// Asks the Anthropic Messages API once, with the user's own API key, why a
// path exists and who owns it. The key travels only in the request header:
// it is never logged and never part of an error text.
#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "Model/Logger.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Query/FolderInvestigation.hpp"
#include "Query/PathContext.hpp"

namespace velmora {

class ExplainItemAnthropicRunner {
public:
    ExplainItemAnthropicRunner(std::string apiKey, std::string model,
                               std::shared_ptr<const HTTPTransport> transport = HTTPTransport::system(),
                               Logger& log = Logger::scan());

    const std::string& model() const { return model_; }

    // The model's explanation. Throws CancellationError when `stop` ends the
    // exchange, nlohmann::json::exception when the body cannot be written,
    // and AnthropicAskError for every other failure. Nothing is retried.
    std::string explain(const PathContext& context, const std::optional<FolderInvestigation>& investigation,
                        std::string_view home, std::stop_token stop = {}) const;

private:
    std::string apiKey_;
    std::string model_;
    std::shared_ptr<const HTTPTransport> transport_;
    Logger& log_;
};

}  // namespace velmora
