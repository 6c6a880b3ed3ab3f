// The steps the tool-cache detectors share: skip a path where nothing exists,
// measure the rest in full, and give each a move to the Trash or the tool's
// own cleanup command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Intelligence/DevCacheLocation.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora::ToolCacheLocations {

// The home folder and a relative path joined with one "/".
std::string under(const std::string& home, const std::string& relative);

// Something exists at the path (links followed).
bool exists(const std::string& path);

// A location moved to the Trash; nothing when the path does not exist.
std::optional<DevCacheLocation> trash(const std::string& detector, const std::string& path, ReclaimSafety safety);

// A location cleaned by `tool` with `args`, found through the locator, or by
// the rule for a missing tool; nothing when the path does not exist.
std::optional<DevCacheLocation> tool(const std::string& detector, const std::string& path, ReclaimSafety safety,
                                     const std::string& tool, const std::vector<std::string>& args,
                                     const ToolLocator& locator);

// A location with a fixed command; nothing when the path does not exist.
std::optional<DevCacheLocation> command(const std::string& detector, const std::string& path,
                                        ReclaimSafety safety, CleanCommand command);

}  // namespace velmora::ToolCacheLocations
