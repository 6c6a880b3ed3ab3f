/*
 * Turns a candidate path into a finished location, or into nothing when the path is absent. Both
 * `trash` and `tool` end in `command`, which does the measuring and fills the fields.
 */
#include "Intelligence/Detectors/ToolCacheLocations.hpp"

#include <sys/stat.h>

#include "Intelligence/Detectors/DetectorUtil.hpp"
#include "Model/ToolCleanup.hpp"

namespace velmora::ToolCacheLocations {

std::string under(const std::string& home, const std::string& relative) {
    // "/Users/x" and "/Users/x/" both give "/Users/x/go" for the relative path "go".
    return (home.ends_with('/') ? home : home + "/") + relative;
}

bool exists(const std::string& path) {
    struct stat st {};
    // A link whose target is gone counts as absent, because stat follows it.
    return stat(path.c_str(), &st) == 0;
}

std::optional<DevCacheLocation> command(const std::string& detector, const std::string& path,
                                        ReclaimSafety safety, CleanCommand cleanCommand) {
    if (!exists(path)) return std::nullopt;
    DevCacheLocation location;
    location.path = path;
    location.sizeBytes = DetectorUtil::measureAllocatedSize(path);
    location.detectorName = detector;
    location.safety = safety;
    location.cleanCommand = std::move(cleanCommand);
    return location;
}

std::optional<DevCacheLocation> trash(const std::string& detector, const std::string& path, ReclaimSafety safety) {
    return command(detector, path, safety, CleanCommand::removeDirectory());
}

std::optional<DevCacheLocation> tool(const std::string& detector, const std::string& path, ReclaimSafety safety,
                                     const std::string& toolName, const std::vector<std::string>& args,
                                     const ToolLocator& locator) {
    // Checked before the choice is made, so an absent folder costs no tool lookup.
    if (!exists(path)) return std::nullopt;
    auto choice = ToolCleanup::choice(toolName, args, path, safety, locator);
    // The safety level is the one the choice returned, which may differ from the one passed in.
    // `command` checks the path again, so the result can still be empty.
    auto location = command(detector, path, choice.safety, std::move(choice.command));
    if (location) location->note = std::move(choice.note);
    return location;
}

}  // namespace velmora::ToolCacheLocations
