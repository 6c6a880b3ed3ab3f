// The ladder's hand-off buttons, one per connected client in the given
// order: {id, symbol, help}. The desktop chat application opens a new chat
// ("arrow.up.forward.app", "Ask in Claude with the Velmora connector");
// every other client gets the prompt copied ("doc.on.clipboard", with the
// caller's help text). Pure; any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QVariantList>

#include "Agents/AgentClientID.hpp"

namespace velmora::HandOffButtons {

QVariantList rows(const std::vector<AgentClientID>& clients,
                  const std::function<std::string(AgentClientID)>& copyHelp);

}  // namespace velmora::HandOffButtons
