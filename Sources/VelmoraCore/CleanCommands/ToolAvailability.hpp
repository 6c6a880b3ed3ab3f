// Whether an item's own tool is there to clean it. An item whose command is
// a tool that cannot be found (and that has no equivalent Trash move) can
// only fail when it runs, so front ends show it as unavailable and leave it
// out of what a plan frees, instead of counting it and failing later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Model/CleanCommand.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora::ToolAvailability {

// "<tool> is not installed." when the command is a tool command whose tool
// the locator cannot find and whose item would not go to the Trash instead
// (the executor's own rule); nothing otherwise. `path` is the item's path.
std::optional<std::string> missingTool(const CleanCommand& command, std::string_view path,
                                       const ToolLocator& locator);

}  // namespace velmora::ToolAvailability
