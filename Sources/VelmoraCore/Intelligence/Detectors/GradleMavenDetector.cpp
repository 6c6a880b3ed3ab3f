/*
 * Tries three fixed folders below the home folder and returns a location for each one that exists,
 * in the order of the list. All get a move to the Trash at the detector's default safety level.
 */
#include "Intelligence/Detectors/GradleMavenDetector.hpp"

#include "Intelligence/Detectors/DetectorUtil.hpp"
#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

GradleMavenDetector::GradleMavenDetector(std::string home) : home_(std::move(home)) {}

std::vector<DevCacheLocation> GradleMavenDetector::detect() const {
    using namespace ToolCacheLocations;
    std::vector<DevCacheLocation> result;
    for (const char* relative : {".gradle/caches", ".gradle/daemon", ".m2/repository"}) {
        if (auto location = trash(name(), under(home_, relative), defaultSafety())) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
