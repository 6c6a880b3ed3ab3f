// Asks the Anthropic Messages API once, with the user's own key and no
// tools, for one or two sentences on why a folder is its size. The key goes
// only into the request header, never into a log or an error text.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "Platform/HTTPTransport.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora {

class InvestigationAnthropicRunner {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    InvestigationAnthropicRunner(std::string apiKey, std::string model,
                                 std::shared_ptr<const HTTPTransport> transport = HTTPTransport::system(),
                                 Clock now = [] { return std::chrono::system_clock::now(); });

    const std::string& model() const { return model_; }

    // The summary. Throws CancellationError when `stop` ends the exchange,
    // nlohmann::json::exception when the body cannot be written (nothing is
    // sent), and AnthropicAskError for every other failure; a reply that
    // fails the acceptance test is `refused`. Nothing is retried.
    std::string summarize(const FolderInvestigation& investigation, std::string_view home,
                          std::stop_token stop = {}) const;

private:
    std::string apiKey_;
    std::string model_;
    std::shared_ptr<const HTTPTransport> transport_;
    Clock now_;
};

}  // namespace velmora
