/*
 * Pairs four package cache folders with the cleanup command of npm, yarn or pnpm and returns those
 * that exist, in that order.
 */
#include "Intelligence/Detectors/NodeDetector.hpp"

#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

NodeDetector::NodeDetector(std::string home, ToolLocator locator)
    : home_(std::move(home)), locator_(std::move(locator)) {}

std::vector<DevCacheLocation> NodeDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto a = ReclaimSafety::auto_;
    // pnpm has two possible store folders, both with the same command. A list of optionals keeps
    // the order fixed while the loop below drops the folders that were not found.
    std::vector<std::optional<DevCacheLocation>> found{
        tool(name(), under(home_, ".npm/_cacache"), a, "npm", {"cache", "clean", "--force"}, locator_),
        tool(name(), under(home_, "Library/Caches/Yarn"), a, "yarn", {"cache", "clean"}, locator_),
        tool(name(), under(home_, "Library/pnpm/store"), a, "pnpm", {"store", "prune"}, locator_),
        tool(name(), under(home_, ".local/share/pnpm/store"), a, "pnpm", {"store", "prune"}, locator_),
    };
    std::vector<DevCacheLocation> result;
    for (auto& location : found) {
        if (location) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
