/*
 * Builds the prompt from the plan, opens a new session on the summary instructions and passes the
 * caller's callback and stop token to the streaming call; the token is moved because nothing here
 * reads it afterwards.
 */
#include "Explain/PlanSummaryEngine.hpp"

#include "Explain/PlanSummaryPrompt.hpp"

namespace velmora {

void PlanSummaryEngine::stream(const OnDeviceLanguageModel& model, const ReclaimPlan& plan,
                               std::string_view home, const OnSnapshot& onSnapshot, std::stop_token stop) {
    const std::string prompt = PlanSummaryPrompt::prompt(plan, listedItems, home);
    const auto session = model.session(std::string(PlanSummaryPrompt::instructions), {});
    GenerationOptions options;
    options.temperature = temperature;
    options.maximumResponseTokens = maxResponseTokens;
    session->streamResponse(prompt, options, onSnapshot, std::move(stop));
}

}  // namespace velmora
