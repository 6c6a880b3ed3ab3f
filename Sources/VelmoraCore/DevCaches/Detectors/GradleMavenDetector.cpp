#include "DevCaches/Detectors/GradleMavenDetector.hpp"

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

GradleMavenDetector::GradleMavenDetector(std::string home, const PlatformPathRules& rules)
    : home_(std::move(home)), rules_(&rules) {}

std::vector<DevCacheLocation> GradleMavenDetector::detect() const {
    using namespace ToolCacheLocations;
    // Gradle's caches and daemons, Maven's repository: each to the Trash.
    const std::vector<Row> rows(3, Row{defaultSafety()});
    return locations(name(), rules_->tools.gradleMaven, rows, {*rules_, XDGFolders::ofProcess(home_)});
}

}  // namespace velmora
