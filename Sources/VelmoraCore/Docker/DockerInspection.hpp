// One look at Docker: its disk image, the engine's state and the rows built from them.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "Docker/DockerEngineState.hpp"
#include "Docker/VMDiskImage.hpp"

namespace velmora {

struct DockerInspection {
    std::optional<VMDiskImage> image;
    DockerEngineState state;
    std::vector<DevCacheLocation> locations;
    std::chrono::system_clock::time_point checkedAt;

    bool operator==(const DockerInspection&) const = default;
};

}  // namespace velmora
