/*
 * Pairs the path table's Homebrew entries with row settings for brew and hands both to the shared
 * location builder, along with the locator for the tool those rows name.
 */
#include "DevCaches/Detectors/HomebrewDetector.hpp"

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

// Keeps a pointer to the rules, so they must outlive the detector.
HomebrewDetector::HomebrewDetector(std::string home, ToolLocator locator, const PlatformPathRules& rules)
    : home_(std::move(home)), locator_(std::move(locator)), rules_(&rules) {}

std::vector<DevCacheLocation> HomebrewDetector::detect() const {
    using namespace ToolCacheLocations;
    const std::vector<std::string> args{"cleanup", "-s", "--prune=all"};
    // Its download cache, then its prefix's cache: both cleaned by one command.
    const std::vector<Row> rows{{ReclaimSafety::auto_, "brew", args}, {ReclaimSafety::auto_, "brew", args}};
    return locations(name(), rules_->tools.homebrew, rows,
                     {*rules_, XDGFolders::ofProcess(home_), &locator_});
}

}  // namespace velmora
