// One look at Docker: its disk image, the engine's state and the rows built from them.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "Intelligence/DevCacheLocation.hpp"
#include "Intelligence/Docker/DockerEngineState.hpp"
#include "Intelligence/Docker/VMDiskImage.hpp"

namespace velmora {

struct DockerInspection {
    std::optional<VMDiskImage> image;
    DockerEngineState state;
    std::vector<DevCacheLocation> locations;
    std::chrono::system_clock::time_point checkedAt;

    bool operator==(const DockerInspection&) const = default;
};

}  // namespace velmora
