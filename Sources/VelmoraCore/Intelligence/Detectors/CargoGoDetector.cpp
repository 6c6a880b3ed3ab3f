/*
 * Looks for two Cargo folders and Go's module cache below the home folder and returns those that
 * exist, in that fixed order. The Cargo folders get a move to the Trash, while the module cache
 * goes through `tool` with `go clean -modcache`.
 */
#include "Intelligence/Detectors/CargoGoDetector.hpp"

#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

CargoGoDetector::CargoGoDetector(std::string home, ToolLocator locator)
    : home_(std::move(home)), locator_(std::move(locator)) {}

std::vector<DevCacheLocation> CargoGoDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto a = ReclaimSafety::auto_;
    std::vector<std::optional<DevCacheLocation>> found{
        trash(name(), under(home_, ".cargo/registry"), a),
        trash(name(), under(home_, ".cargo/git"), a),
        tool(name(), under(home_, "go/pkg/mod"), a, "go", {"clean", "-modcache"}, locator_),
    };
    std::vector<DevCacheLocation> result;
    for (auto& location : found) {
        if (location) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
