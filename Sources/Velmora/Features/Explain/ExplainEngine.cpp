/*
 * Connects the fact sheet, the model session and the draft parser for one explanation.
 */
#include "Features/Explain/ExplainEngine.hpp"

#include "Features/Explain/PathExplanation.hpp"
#include "Messages/ExplainFactSheet.hpp"
#include "Platform/LanguageModelSession.hpp"

namespace velmora {

void ExplainEngine::run(const OnDeviceLanguageModel& model, const PathContext& context, const std::string& home,
                        const OnDraft& onDraft, std::stop_token stop) {
    const std::string prompt = ExplainFactSheet::prompt(context, home);
    const auto session = model.session(ExplainFactSheet::instructions(), {});
    GenerationOptions options;
    options.temperature = temperature;
    // The lambda holds onDraft by reference, which is sound because this call returns only when
    // the reply has ended.
    session->streamResponse(
        prompt, PathExplanation::schema(), options,
        [&](const nlohmann::json& partial) { onDraft(PathExplanation::draft(partial)); }, std::move(stop));
}

}  // namespace velmora
