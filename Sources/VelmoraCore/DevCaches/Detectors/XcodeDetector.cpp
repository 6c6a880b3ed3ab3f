/*
 * Pairs a tier for each Xcode folder with the platform table's places and leaves finding and
 * measuring them to ToolCacheLocations::locations.
 */
#include "DevCaches/Detectors/XcodeDetector.hpp"

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

XcodeDetector::XcodeDetector(std::string home, const PlatformPathRules& rules)
    : home_(std::move(home)), rules_(&rules) {}

std::vector<DevCacheLocation> XcodeDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto a = ReclaimSafety::auto_;
    const auto c = ReclaimSafety::confirm;
    // DerivedData, Archives, three DeviceSupport folders, the simulator caches and devices.
    const std::vector<Row> rows{
        {a},
        {c},
        {a},
        {a},
        {a},
        {a},
        {c, {}, {}, CleanCommand::shellCommand("/usr/bin/xcrun", {"simctl", "delete", "unavailable"})},
    };
    // Rows and tools.xcode are matched by index, so they must change together. No locator is
    // passed, because no row names a tool.
    return locations(name(), rules_->tools.xcode, rows, {*rules_, XDGFolders::ofProcess(home_)});
}

}  // namespace velmora
