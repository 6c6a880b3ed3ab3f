/*
 * Asks the on-device model to suggest filters for what a parse left open, then decodes its
 * structured reply into a guess.
 */
#include "Features/Ask/AskFilterAI.hpp"

#include "Ask/AskFilterGuessPrompt.hpp"
#include "Features/Ask/AskFilterAIError.hpp"
#include "Features/Ask/AskFilterFields.hpp"
#include "Platform/Calendar.hpp"
#include "State/VelmoraAI.hpp"

namespace velmora {

AskFilterGuess AskFilterAI::guess(const AskFilterParse& parse, Date today, std::stop_token stop) const {
    // Tested first, so an unusable model costs no session and the caller gets one known error
    // kind.
    if (!VelmoraAI::isAvailable(*model_)) throw AskFilterAIError(AskFilterAIError::Kind::unavailable);
    // One calendar serves both the instructions and the prompt, so their dates agree.
    const Calendar calendar = Calendar::system();
    auto session = model_->session(AskFilterGuessPrompt::instructions(today, calendar), {});
    const auto content = session->respond(AskFilterGuessPrompt::prompt(parse, calendar, promptLocale),
                                          AskFilterFields::schema(), true,
                                          GenerationOptions{0.0, std::nullopt}, std::move(stop));
    return AskFilterFields::decode(content).guess();
}

}  // namespace velmora
