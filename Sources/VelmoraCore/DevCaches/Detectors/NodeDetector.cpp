/*
 * Offers the Node package managers' caches by pairing a fixed list of cleanup commands with the
 * platform table's places; ToolCacheLocations::locations does the search and the measuring.
 */
#include "DevCaches/Detectors/NodeDetector.hpp"

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

// Only the address of the rules is kept, so the table must outlive the detector.
NodeDetector::NodeDetector(std::string home, ToolLocator locator, const PlatformPathRules& rules)
    : home_(std::move(home)), locator_(std::move(locator)), rules_(&rules) {}

std::vector<DevCacheLocation> NodeDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto a = ReclaimSafety::auto_;
    // npm's cache, Yarn's, and pnpm's two stores.
    const std::vector<Row> rows{
        {a, "npm", {"cache", "clean", "--force"}},
        {a, "yarn", {"cache", "clean"}},
        {a, "pnpm", {"store", "prune"}},
        {a, "pnpm", {"store", "prune"}},
    };
    // Rows and places are matched by index, so the rows must keep the order of tools.node.
    return locations(name(), rules_->tools.node, rows, {*rules_, XDGFolders::ofProcess(home_), &locator_});
}

}  // namespace velmora
