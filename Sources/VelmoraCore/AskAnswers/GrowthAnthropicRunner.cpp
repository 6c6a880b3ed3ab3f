/*
 * Builds the growth prompt for the stored model and passes it to AnthropicAsk::summary in a single
 * call. Nothing is caught here, so cancellation and failed exchanges reach the caller unchanged,
 * and no state is kept between calls.
 */
#include "AskAnswers/GrowthAnthropicRunner.hpp"

#include <nlohmann/json.hpp>

#include "AskAnswers/GrowthPrompt.hpp"
#include "Messages/AnthropicAsk.hpp"

namespace velmora {

GrowthAnthropicRunner::GrowthAnthropicRunner(std::string apiKey, std::string model,
                                             std::shared_ptr<const HTTPTransport> transport)
    : apiKey_(std::move(apiKey)), model_(std::move(model)), transport_(std::move(transport)) {}

std::string GrowthAnthropicRunner::summarize(const GrowthExplanation& explanation, std::string_view home,
                                             std::stop_token stop) const {
    return AnthropicAsk::summary(apiKey_, GrowthPrompt::anthropicBody(explanation, model_, home), *transport_, stop);
}

}  // namespace velmora
