/*
 * Hands three rows, all in the automatic tier, to the shared location code; the third alone names
 * a tool command, go clean -modcache.
 */
#include "DevCaches/Detectors/CargoGoDetector.hpp"

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

// The rules are kept as a pointer, so the object passed in must outlive the detector.
CargoGoDetector::CargoGoDetector(std::string home, ToolLocator locator, const PlatformPathRules& rules)
    : home_(std::move(home)), locator_(std::move(locator)), rules_(&rules) {}

std::vector<DevCacheLocation> CargoGoDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto a = ReclaimSafety::auto_;
    // Cargo's registry and git checkouts, then Go's module cache.
    const std::vector<Row> rows{{a}, {a}, {a, "go", {"clean", "-modcache"}}};
    return locations(name(), rules_->tools.cargoGo, rows, {*rules_, XDGFolders::ofProcess(home_), &locator_});
}

}  // namespace velmora
