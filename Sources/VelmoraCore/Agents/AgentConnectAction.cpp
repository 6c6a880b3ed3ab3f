/*
 * Looks up an action's name by its variant index, so the table keeps the order of Value's
 * alternatives.
 */
#include "Agents/AgentConnectAction.hpp"

#include <array>

namespace velmora {

std::string_view AgentConnectAction::kindName() const {
    static constexpr std::array<std::string_view, 7> names = {
        "writeConfig", "openURL", "openFile", "runCommand", "copySnippet", "removeInClient", "nothingToDo"};
    return names.at(value.index());
}

}  // namespace velmora
