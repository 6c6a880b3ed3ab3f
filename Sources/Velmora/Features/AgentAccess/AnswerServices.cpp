/*
 * Wires the live services together; agents and key are plain pointers to shared objects the struct
 * does not own, while model and transport are shared_ptr.
 */
#include "Features/AgentAccess/AnswerServices.hpp"

#include "Platform/HomeFolder.hpp"

namespace velmora {

AnswerServices AnswerServices::system() {
    AnswerServices made;
    made.model = OnDeviceLanguageModel::system();
    made.agents = &AgentsModel::shared();
    made.key = &APIKeySettings::shared();
    made.transport = HTTPTransport::system();
    made.handOff = ClientHandOff::system(HomeFolder::path());
    return made;
}

}  // namespace velmora
