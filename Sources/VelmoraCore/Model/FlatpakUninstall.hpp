// The clean command that removes an application from the user's Flatpak
// installation: `flatpak uninstall --user --noninteractive <id>`, run by the
// clean-command executor with flatpak found by the tool locator. It is the
// app item of a Flatpak application's removal; there is no Undo.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Model/CleanCommand.hpp"

namespace velmora::FlatpakUninstall {

CleanCommand command(const std::string& id);
// The application id when the arguments are exactly that uninstall of an id
// that is safe to pass to flatpak.
std::optional<std::string> appId(const std::vector<std::string>& args);
// The same for a whole command, whose tool must be flatpak.
std::optional<std::string> appId(const CleanCommand& command);

}  // namespace velmora::FlatpakUninstall
