// The steps the tool-cache detectors share: find each row's place on this
// system, skip a place where nothing exists, measure the rest in full, and
// give each a move to the Trash or the tool's own cleanup command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora::ToolCacheLocations {

// The home folder and a relative path joined with one "/".
std::string under(const std::string& home, const std::string& relative);

// Something exists at the path (links followed).
bool exists(const std::string& path);

// The path of a place among the user's folders; nothing without a place.
std::optional<std::string> placed(const std::optional<PlatformPathRules::ToolPlace>& place,
                                  const XDGFolders& folders);
// The path of a detector's row (counted from 0); nothing when the row has no
// place on this system.
std::optional<std::string> placed(const PlatformPathRules::ToolRows& places, size_t row,
                                  const XDGFolders& folders);

// A location moved to the Trash; nothing when the path does not exist.
std::optional<DevCacheLocation> trash(const std::string& detector, const std::string& path,
                                      ReclaimSafety safety);

// What the detectors need to find a row's place and its tool.
struct Context {
    const PlatformPathRules& rules;
    XDGFolders folders{};
    const ToolLocator* locator = nullptr;  // for rows with a tool
};

// A location cleaned by `tool` with `args`, found through the locator, or by
// the rule for a missing tool; nothing when the path does not exist.
std::optional<DevCacheLocation> tool(const std::string& detector, const std::string& path,
                                     ReclaimSafety safety, const std::string& tool,
                                     const std::vector<std::string>& args, const Context& context);

// One row of a tool-cache detector: its tier and how it is cleaned.
struct Row {
    ReclaimSafety safety = ReclaimSafety::auto_;
    std::string tool{};  // cleaned by this tool's own command when set
    std::vector<std::string> args{};
    std::optional<CleanCommand> command{};  // else this fixed command; else the Trash
};

// One location per row whose place exists, in the rows' order; a row without
// a place on this system is not looked for.
std::vector<DevCacheLocation> locations(const std::string& detector,
                                        const PlatformPathRules::ToolRows& places,
                                        const std::vector<Row>& rows, const Context& context);

}  // namespace velmora::ToolCacheLocations
