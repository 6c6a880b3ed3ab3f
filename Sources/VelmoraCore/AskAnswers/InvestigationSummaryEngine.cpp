/*
 * Runs one generation in a session of its own: the investigation's prompt goes in with the
 * FolderSizeSummary schema, and the generated JSON is read back through that same type to get the
 * text.
 */
#include "AskAnswers/InvestigationSummaryEngine.hpp"

#include "AskAnswers/FolderSizeSummary.hpp"
#include "Messages/InvestigationPrompt.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

std::string InvestigationSummaryEngine::summarize(const OnDeviceLanguageModel& model,
                                                  const FolderInvestigation& investigation,
                                                  std::string_view home,
                                                  std::chrono::system_clock::time_point today,
                                                  std::stop_token stop) {
    const auto session = model.session(InvestigationPrompt::instructions(), {});
    GenerationOptions options;
    options.temperature = temperature;
    const nlohmann::json content =
        session->respond(InvestigationPrompt::prompt(investigation, home, today), FolderSizeSummary::schema(),
                         true, options, std::move(stop));
    // The string is built while the temporary FolderSizeSummary still lives, so the result does
    // not depend on it.
    return std::string(trimmingSpacesAndLineBreaks(FolderSizeSummary::fromGenerated(content).summary));
}

}  // namespace velmora
