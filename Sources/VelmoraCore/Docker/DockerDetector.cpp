/*
 * Finds Docker Desktop's disk image, asks the engine probe what is running, and turns both into
 * rows. The image comes first: without one the engine is reported as not installed and no docker
 * command runs.
 */
#include "Docker/DockerDetector.hpp"

#include "Docker/DockerRows.hpp"
#include "Docker/VMDiskImages.hpp"

namespace velmora {

namespace {

DockerEngineProbe defaultProbe(const std::string& home, const ToolLocator& locator,
                               const PlatformPathRules& rules) {
    return DockerEngineProbe(home, locator, DockerCommand::system(), DockerDetector::sharedSocket, 4, 12,
                             DockerEngineProbe::defaultSocketExists, rules);
}

}  // namespace

DockerDetector::DockerDetector(std::string home, ToolLocator locator, std::optional<DockerEngineProbe> probe,
                               const PlatformPathRules& rules)
    : home_(std::move(home)),
      locator_(std::move(locator)),
      probe_(probe ? std::move(*probe) : defaultProbe(home_, locator_, rules)),
      rules_(&rules) {}

DockerInspection DockerDetector::inspect() const {
    auto image = VMDiskImages::dockerDesktop(home_, *rules_);
    if (!image) return {std::nullopt, DockerEngineState::notInstalled(), {}, std::chrono::system_clock::now()};
    auto check = probe_.check();
    auto rows = DockerRows::locations(*image, check.state, check.fallbackHost);
    return {image, check.state, std::move(rows), std::chrono::system_clock::now()};
}

}  // namespace velmora
