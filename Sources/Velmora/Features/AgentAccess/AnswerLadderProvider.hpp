// The answer ladder as it stands now: the on-device model's availability, the
// connected clients that take a hand-off, and the API key's switch and
// store. Read anew on every call. GUI thread.
#pragma once

#include "AskAnswers/AnswerLadderState.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

namespace AnswerLadderProvider {

AnswerLadderState current(const OnDeviceLanguageModel& model = *OnDeviceLanguageModel::system(),
                          const AgentsModel& agents = AgentsModel::shared(),
                          const APIKeySettings& key = APIKeySettings::shared());

}  // namespace AnswerLadderProvider

}  // namespace velmora
