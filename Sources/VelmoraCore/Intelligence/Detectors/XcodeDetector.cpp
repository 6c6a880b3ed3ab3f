/*
 * Probes fixed folders below Library/Developer and returns those that exist, in list order.
 * Archives and simulator devices ask for confirmation, while the other folders are marked
 * automatic.
 */
#include "Intelligence/Detectors/XcodeDetector.hpp"

#include "Intelligence/Detectors/DetectorUtil.hpp"
#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

XcodeDetector::XcodeDetector(std::string home) : home_(std::move(home)) {}

std::vector<DevCacheLocation> XcodeDetector::detect() const {
    using namespace ToolCacheLocations;
    // The trailing slash matters, since the folder names below are appended directly.
    const std::string developer = under(home_, "Library/Developer/");
    const auto a = ReclaimSafety::auto_;
    const auto c = ReclaimSafety::confirm;
    // The Devices folder is not moved to the Trash: simctl deletes only the simulators that the
    // installed Xcode can no longer use and leaves the others in place.
    std::vector<std::optional<DevCacheLocation>> found{
        trash(name(), developer + "Xcode/DerivedData", a),
        trash(name(), developer + "Xcode/Archives", c),
        trash(name(), developer + "Xcode/iOS DeviceSupport", a),
        trash(name(), developer + "Xcode/watchOS DeviceSupport", a),
        trash(name(), developer + "Xcode/tvOS DeviceSupport", a),
        trash(name(), developer + "CoreSimulator/Caches", a),
        command(name(), developer + "CoreSimulator/Devices", c,
                CleanCommand::shellCommand("/usr/bin/xcrun", {"simctl", "delete", "unavailable"})),
    };
    std::vector<DevCacheLocation> result;
    for (auto& location : found) {
        if (location) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
