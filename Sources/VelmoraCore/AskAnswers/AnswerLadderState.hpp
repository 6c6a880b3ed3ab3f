// The four ways an Ask question can be answered, from the most private to the
// least: the built-in answers, the on-device model, a connected AI app and
// the user's own API key. A snapshot of what is usable, the label under each
// rung, the rung that takes open questions, and the status line shown when
// the on-device model cannot be used. Texts that name the Mac take their
// words for the computer from a PlatformWords table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Agents/AgentClientID.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/FoundationModelState.hpp"

namespace velmora {

enum class LadderRung { builtIn = 1, appleIntelligence = 2, yourAgent = 3, apiKey = 4 };

namespace LadderRungs {
inline constexpr std::array<LadderRung, 4> allCases{LadderRung::builtIn, LadderRung::appleIntelligence,
                                                    LadderRung::yourAgent, LadderRung::apiKey};
// The rung of a raw value from 1 to 4; nothing otherwise.
std::optional<LadderRung> fromRaw(int raw);
std::string title(LadderRung rung, const PlatformWords& words = PlatformWords::system());
// Whether a question answered on this rung stays on the computer.
bool staysOnMac(LadderRung rung);
}  // namespace LadderRungs

enum class RungStatus { ready, waiting, off, unavailable };

std::string_view rawValue(RungStatus status);

struct AnswerLadderState {
    FoundationModelState foundationModel = FoundationModelState::deviceNotEligible;
    std::vector<AgentClientID> handoffClients;  // only clients that can take a hand-off, in the given order
    bool apiKeyEnabled = false;
    bool apiKeyStored = false;

    // Keeps only the clients that can take a hand-off.
    AnswerLadderState(FoundationModelState foundationModel, const std::vector<AgentClientID>& clients,
                      bool apiKeyEnabled, bool apiKeyStored);

    bool apiKeyActive() const { return apiKeyEnabled && apiKeyStored; }
    RungStatus status(LadderRung rung) const;
    std::string shortLabel(LadderRung rung, const PlatformWords& words = PlatformWords::system()) const;
    // The on-device model when available, else the API key when active, else
    // a connected AI app, else the built-in answers.
    LadderRung openQuestionRung() const;
    // Why the on-device model is not used; none when it is available.
    std::optional<std::string> statusLine(const PlatformWords& words = PlatformWords::system()) const;

    bool operator==(const AnswerLadderState&) const = default;
};

}  // namespace velmora
