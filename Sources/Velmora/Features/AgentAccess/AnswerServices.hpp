// What a panel with an answer ladder (the explain panel, the folder
// investigation) reads of the world besides the application state: the
// on-device model, the connected clients and the API key's settings, the
// transport of the key's request, and the hand-off to a client. Tests pass
// scripted ones.
#pragma once

#include <memory>

#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/ClientHandOff.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

struct AnswerServices {
    std::shared_ptr<const OnDeviceLanguageModel> model;
    AgentsModel* agents = nullptr;
    APIKeySettings* key = nullptr;
    std::shared_ptr<const HTTPTransport> transport;
    ClientHandOff handOff;

    // The system's model, the shared clients and key settings, libcurl, and
    // the desktop's hand-off with programs started in the home folder.
    static AnswerServices system();
};

}  // namespace velmora
