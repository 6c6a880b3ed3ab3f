// Turns Docker's disk image and engine state into developer-cache rows: one
// row per prunable part of a running Docker Desktop, else at most one row for
// the whole disk image.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "Docker/DockerEngineState.hpp"
#include "Docker/VMDiskImage.hpp"

namespace velmora::DockerRows {

// The whole-image clean: "system", "prune", "-a", "--volumes", "-f".
const std::vector<std::string>& fallbackArgs();

std::vector<DevCacheLocation> locations(const VMDiskImage& image, const DockerEngineState& state,
                                        const std::optional<std::string>& defaultHost);
std::vector<DevCacheLocation> split(const DockerEngine& engine);

}  // namespace velmora::DockerRows
