/*
 * Builds the request body from the investigation and the stored model name, then hands it with the
 * key and the transport to AnthropicAsk for a single exchange.
 */
#include "AskAnswers/InvestigationAnthropicRunner.hpp"

#include <nlohmann/json.hpp>

#include "Messages/AnthropicAsk.hpp"
#include "Messages/InvestigationPrompt.hpp"

namespace velmora {

InvestigationAnthropicRunner::InvestigationAnthropicRunner(std::string apiKey, std::string model,
                                                           std::shared_ptr<const HTTPTransport> transport, Clock now)
    : apiKey_(std::move(apiKey)), model_(std::move(model)), transport_(std::move(transport)), now_(std::move(now)) {}

std::string InvestigationAnthropicRunner::summarize(const FolderInvestigation& investigation, std::string_view home,
                                                    std::stop_token stop) const {
    // The clock is read at each call, so a runner that is kept for long gives every request its
    // own time.
    return AnthropicAsk::summary(apiKey_, InvestigationPrompt::anthropicBody(investigation, model_, home, now_()),
                                 *transport_, stop);
}

}  // namespace velmora
