// The Docker detector: Docker Desktop's disk image split into prunable parts
// while its engine reports them, else one row for the whole image.
#pragma once

#include <optional>
#include <string>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "Docker/DockerEngineProbe.hpp"
#include "Docker/DockerInspection.hpp"

namespace velmora {

class DockerDetector : public DevCacheDetector {
public:
    static constexpr const char* sharedSocket = "/var/run/docker.sock";

    // Docker Desktop's disk image and, for the default probe, its sockets are
    // looked for at the table's places.
    DockerDetector(std::string home, ToolLocator locator,
                   std::optional<DockerEngineProbe> probe = std::nullopt,
                   const PlatformPathRules& rules = PlatformPathRules::system());

    std::string name() const override { return "Docker"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    std::vector<DevCacheLocation> detect() const override { return inspect().locations; }
    // Measures and probes afresh; blocks while the docker commands run.
    DockerInspection inspect() const;

    const std::string& home() const { return home_; }
    const DockerEngineProbe& probe() const { return probe_; }

private:
    std::string home_;
    ToolLocator locator_;
    DockerEngineProbe probe_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
