/*
 * Builds the locations of the tool-cache detectors. locations() pairs each row with the place at
 * the same index and hands it to tool(), command() or trash(). The other two end in command(), the
 * one step that fills in a location and measures its path.
 */
#include "DevCaches/Detectors/ToolCacheLocations.hpp"

#include <sys/stat.h>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/DetectorBase/ToolCleanup.hpp"

namespace velmora::ToolCacheLocations {

namespace {

// Existence is tested first, so a missing path is never measured.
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

}  // namespace

// "/Users/me" and "/Users/me/" both give "/Users/me/.npm" for ".npm"; an empty home gives "/.npm".
std::string under(const std::string& home, const std::string& relative) {
    return (home.ends_with('/') ? home : home + "/") + relative;
}

// Any failure of stat reads as missing, so a link with no target and a path that can't be reached
// are both left out.
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::optional<std::string> placed(const std::optional<PlatformPathRules::ToolPlace>& place,
                                  const XDGFolders& folders) {
    if (!place) return std::nullopt;
    return place->in(folders);
}

std::optional<std::string> placed(const PlatformPathRules::ToolRows& places, size_t row,
                                  const XDGFolders& folders) {
    // The table may have fewer places than the detector has rows; the rows past its end have no
    // place.
    if (row >= places.size()) return std::nullopt;
    return placed(places[row], folders);
}

std::optional<DevCacheLocation> trash(const std::string& detector, const std::string& path,
                                      ReclaimSafety safety) {
    return command(detector, path, safety, CleanCommand::removeDirectory());
}

std::optional<DevCacheLocation> tool(const std::string& detector, const std::string& path,
                                     ReclaimSafety safety, const std::string& toolName,
                                     const std::vector<std::string>& args, const Context& context) {
    // Tested before the tool is chosen, so an absent cache costs no lookup. Without a locator
    // there is no location either, even if the path exists.
    if (!exists(path) || context.locator == nullptr) return std::nullopt;
    auto choice =
        ToolCleanup::choice(toolName, args, path, safety, *context.locator, context.rules, context.folders);
    // The tier comes from the choice and may differ from the one passed in. Only the command is
    // moved out here, so the note is still there for the next step.
    auto location = command(detector, path, choice.safety, std::move(choice.command));
    if (location) location->note = std::move(choice.note);
    return location;
}

std::vector<DevCacheLocation> locations(const std::string& detector,
                                        const PlatformPathRules::ToolRows& places,
                                        const std::vector<Row>& rows, const Context& context) {
    std::vector<DevCacheLocation> result;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto path = placed(places, i, context.folders);
        if (!path) continue;
        const Row& row = rows[i];
        std::optional<DevCacheLocation> location;
        // A tool name takes precedence: a fixed command in the same row is then ignored.
        if (!row.tool.empty()) {
            location = tool(detector, *path, row.safety, row.tool, row.args, context);
        } else if (row.command) {
            location = command(detector, *path, row.safety, *row.command);
        } else {
            location = trash(detector, *path, row.safety);
        }
        if (location) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora::ToolCacheLocations
