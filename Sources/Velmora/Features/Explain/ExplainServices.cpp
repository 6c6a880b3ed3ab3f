/*
 * Gathers the collaborators of an explanation into one value; the agents and the key point at
 * shared instances, not at copies of them.
 */
#include "Features/Explain/ExplainServices.hpp"

#include "Platform/HomeFolder.hpp"

namespace velmora {

ExplainServices ExplainServices::system() {
    ExplainServices made;
    made.model = OnDeviceLanguageModel::system();
    made.agents = &AgentsModel::shared();
    made.key = &APIKeySettings::shared();
    made.transport = HTTPTransport::system();
    made.handOff = ClientHandOff::system(HomeFolder::path());
    return made;
}

}  // namespace velmora
