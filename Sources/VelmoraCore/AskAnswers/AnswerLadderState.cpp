/*
 * Derives what can be shown and decided about the four answer rungs from a snapshot of the model
 * state, the clients and the two API key flags. The constructor filters the clients once, and the
 * methods then only read the stored fields, so they can be called in any order. An empty client
 * list means that rung is off, and apiKeyActive() decides the key rung both in the status and in
 * the choice for open questions.
 */
#include "AskAnswers/AnswerLadderState.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace LadderRungs {

// The range check has to come before the cast, which would accept any int. The enum runs from 1 to
// 4 without gaps, so 3 gives yourAgent while 0 and 5 give nothing. A new rung needs a wider bound
// here.
std::optional<LadderRung> fromRaw(int raw) {
    if (raw < 1 || raw > 4) return std::nullopt;
    return static_cast<LadderRung>(raw);
}

std::string title(LadderRung rung, const PlatformWords& words) {
    switch (rung) {
        case LadderRung::builtIn: return "Built-in";
        case LadderRung::appleIntelligence: return L10n::tr(words.adapt("Apple Intelligence"));
        case LadderRung::yourAgent: return L10n::tr("Your AI app");
        case LadderRung::apiKey: return "Your API key";
    }
    return "Built-in";
}

bool staysOnMac(LadderRung rung) { return rung == LadderRung::builtIn || rung == LadderRung::appleIntelligence; }

}  // namespace LadderRungs

std::string_view rawValue(RungStatus status) {
    switch (status) {
        case RungStatus::ready: return "ready";
        case RungStatus::waiting: return "waiting";
        case RungStatus::off: return "off";
        case RungStatus::unavailable: return "unavailable";
    }
    return "off";
}

AnswerLadderState::AnswerLadderState(FoundationModelState foundationModel, const std::vector<AgentClientID>& clients,
                                     bool apiKeyEnabled, bool apiKeyStored)
    : foundationModel(foundationModel), apiKeyEnabled(apiKeyEnabled), apiKeyStored(apiKeyStored) {
    // The given order is kept because shortLabel names the first client that passes the filter.
    for (auto client : clients)
        if (AgentClients::canTakeHandoff(client)) handoffClients.push_back(client);
}

RungStatus AnswerLadderState::status(LadderRung rung) const {
    switch (rung) {
        case LadderRung::builtIn: return RungStatus::ready;
        case LadderRung::appleIntelligence:
            switch (foundationModel) {
                case FoundationModelState::available: return RungStatus::ready;
                case FoundationModelState::modelNotReady: return RungStatus::waiting;
                case FoundationModelState::appleIntelligenceOff: return RungStatus::off;
                // Both causes end in the same status. shortLabel tells them apart.
                case FoundationModelState::deviceNotEligible:
                case FoundationModelState::osTooOld: return RungStatus::unavailable;
            }
            return RungStatus::unavailable;
        case LadderRung::yourAgent: return handoffClients.empty() ? RungStatus::off : RungStatus::ready;
        case LadderRung::apiKey: return apiKeyActive() ? RungStatus::ready : RungStatus::off;
    }
    return RungStatus::off;
}

std::string AnswerLadderState::shortLabel(LadderRung rung, const PlatformWords& words) const {
    switch (rung) {
        case LadderRung::builtIn: return L10n::tr("Always on");
        case LadderRung::appleIntelligence:
            switch (foundationModel) {
                case FoundationModelState::available: return L10n::tr("Ready");
                case FoundationModelState::deviceNotEligible: return L10n::tr(words.adapt("Not on this Mac"));
                case FoundationModelState::appleIntelligenceOff: return L10n::tr("Turned off");
                case FoundationModelState::modelNotReady: return L10n::tr("Preparing");
                // Only a Mac reports an operating system too old for the model.
                case FoundationModelState::osTooOld: return "Needs macOS 26";
            }
            return L10n::tr("Turned off");
        case LadderRung::yourAgent:
            // This check also guards the front() calls below, which are undefined on an empty
            // vector.
            if (handoffClients.empty()) return L10n::tr("Not connected");
            if (handoffClients.size() == 1) return std::string(AgentClients::displayName(handoffClients.front()));
            // The first client is named and the rest are counted: three clients give the first
            // name followed by " +2".
            return std::string(AgentClients::displayName(handoffClients.front())) + " +" +
                   std::to_string(handoffClients.size() - 1);
        case LadderRung::apiKey:
            // Storage is tested before the enabled flag, so a missing key reads as off even when
            // the flag is set. "Paused" therefore means a stored key that is switched off.
            if (!apiKeyStored) return L10n::tr("Off");
            return apiKeyEnabled ? L10n::tr("Anthropic") : L10n::tr("Paused");
    }
    return L10n::tr("Off");
}

LadderRung AnswerLadderState::openQuestionRung() const {
    // The order of these checks is the preference, and it differs from the enum's numbers: with
    // the model off, an active key and one client, the key (4) wins over the client (3). A model
    // that is still preparing is passed over like one that is off.
    if (foundationModel == FoundationModelState::available) return LadderRung::appleIntelligence;
    if (apiKeyActive()) return LadderRung::apiKey;
    if (!handoffClients.empty()) return LadderRung::yourAgent;
    return LadderRung::builtIn;
}

std::optional<std::string> AnswerLadderState::statusLine(const PlatformWords& words) const {
    // Each prefix ends in a comma and a space, so the closing words can be appended directly. Keep
    // that ending when a case is added.
    std::string prefix;
    switch (foundationModel) {
        case FoundationModelState::available: return std::nullopt;
        case FoundationModelState::deviceNotEligible: prefix = words.adapt("This Mac cannot run Apple Intelligence, "); break;
        case FoundationModelState::appleIntelligenceOff: prefix = words.adapt("Apple Intelligence is off, "); break;
        case FoundationModelState::modelNotReady:
            prefix = words.adapt("macOS is still preparing Apple Intelligence, ");
            break;
        // Only a Mac reports an operating system too old for the model.
        case FoundationModelState::osTooOld: prefix = "Apple Intelligence needs macOS 26, "; break;
    }
    return prefix + (apiKeyActive() ? "using built-in answers and your API key" : "using built-in answers");
}

}  // namespace velmora
