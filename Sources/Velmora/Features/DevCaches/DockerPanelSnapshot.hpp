// The result of one check of Docker for the Docker panel: the inspection,
// the disk images of other container engines, the scan the check began for
// and whether its rows were written to the index.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Docker/DockerInspection.hpp"
#include "Docker/VMDiskImage.hpp"

namespace velmora {

struct DockerPanelSnapshot {
    DockerInspection inspection;
    std::vector<VMDiskImage> others;
    std::optional<std::string> scanId;
    bool rowsStored = false;
    bool operator==(const DockerPanelSnapshot&) const = default;
};

}  // namespace velmora
