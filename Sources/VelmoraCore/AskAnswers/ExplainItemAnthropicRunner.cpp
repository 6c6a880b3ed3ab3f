/*
 * Sends one request for an explanation and returns the text that AnthropicAsk::summary gives back.
 * An AnthropicAskError is logged on its way to the caller; exceptions of unrelated types pass
 * through without a log line.
 */
#include "AskAnswers/ExplainItemAnthropicRunner.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Explain/ExplainItemPrompt.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/AnthropicAskError.hpp"

namespace velmora {

ExplainItemAnthropicRunner::ExplainItemAnthropicRunner(std::string apiKey, std::string model,
                                                       std::shared_ptr<const HTTPTransport> transport,
                                                       Logger& log)
    : apiKey_(std::move(apiKey)), model_(std::move(model)), transport_(std::move(transport)), log_(log) {}

std::string ExplainItemAnthropicRunner::explain(const PathContext& context,
                                                const std::optional<FolderInvestigation>& investigation,
                                                std::string_view home, std::stop_token stop) const {
    try {
        // The body is built inside the try as well, but a JSON error from it is not an
        // AnthropicAskError and so is not logged here.
        return AnthropicAsk::summary(apiKey_, ExplainItemPrompt::anthropicBody(context, investigation, model_, home),
                                     *transport_, stop);
    } catch (const AnthropicAskError& failure) {
        log_.error(fmt::format("Item explanation failed: {}", failure.what()));
        // A bare throw passes on the same exception object, so the caller still sees its original
        // type and details.
        throw;
    }
}

}  // namespace velmora
