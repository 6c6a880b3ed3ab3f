/*
 * Maps the model's availability to a FoundationModelState and passes it on with the agents'
 * hand-off list and the key's two flags, keeping no state itself.
 */
#include "Features/AgentAccess/AnswerLadderProvider.hpp"

#include "State/VelmoraAI.hpp"

namespace velmora {

AnswerLadderState AnswerLadderProvider::current(const OnDeviceLanguageModel& model, const AgentsModel& agents,
                                                const APIKeySettings& key) {
    return AnswerLadderState(AIAvailabilities::foundationModelState(VelmoraAI::availability(model)),
                             agents.handoffClients(), key.enabled(), key.hasKey());
}

}  // namespace velmora
