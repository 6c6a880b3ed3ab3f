/*
 * Checks two Homebrew cache folders, one below the home folder and one at a fixed absolute path,
 * and returns those that exist.
 */
#include "Intelligence/Detectors/HomebrewDetector.hpp"

#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

HomebrewDetector::HomebrewDetector(std::string home, ToolLocator locator)
    : home_(std::move(home)), locator_(std::move(locator)) {}

std::vector<DevCacheLocation> HomebrewDetector::detect() const {
    using namespace ToolCacheLocations;
    // Both folders share these arguments; `--prune=all` drops cached downloads whatever their age,
    // and `-s` includes those of the latest versions.
    const std::vector<std::string> args{"cleanup", "-s", "--prune=all"};
    const auto a = ReclaimSafety::auto_;
    std::vector<std::optional<DevCacheLocation>> found{
        tool(name(), under(home_, "Library/Caches/Homebrew"), a, "brew", args, locator_),
        tool(name(), "/opt/homebrew/var/cache", a, "brew", args, locator_),
    };
    std::vector<DevCacheLocation> result;
    for (auto& location : found) {
        if (location) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
