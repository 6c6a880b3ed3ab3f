/*
 * Gets one short text from the on-device model for a growth explanation. Availability is checked
 * first, then a single reply is requested with the texts GrowthPrompt builds, trimmed, and put
 * through the acceptance test; only a text that passes is returned.
 */
#include "AskAnswers/GrowthSummaryEngine.hpp"

#include <unicode/timezone.h>

#include "AskAnswers/GrowthPrompt.hpp"
#include "AskAnswers/GrowthSummaryError.hpp"

namespace velmora {

GrowthSummaryEngine::GrowthSummaryEngine(std::shared_ptr<const OnDeviceLanguageModel> model)
    : model_(std::move(model)) {}

bool GrowthSummaryEngine::isAvailable() const { return model_->availability() == FoundationModelState::available; }

std::string GrowthSummaryEngine::summarize(const GrowthExplanation& explanation, std::string_view home,
                                           std::stop_token stop) const {
    if (!isAvailable()) throw GrowthSummaryError(GrowthSummaryError::Kind::unavailable);
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    std::string text = model_->reply(GrowthPrompt::instructions(), GrowthPrompt::prompt(explanation, home, *zone),
                                     temperature, maxResponseTokens, stop);
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    // A reply of nothing but whitespace becomes the empty string and still goes through the
    // acceptance test. For " Ok.\n" the first kept position is 1 and the last 3, so 3 characters
    // stay.
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
    if (!GrowthPrompt::isAcceptable(text)) throw GrowthSummaryError(GrowthSummaryError::Kind::notAcceptable);
    return text;
}

}  // namespace velmora
