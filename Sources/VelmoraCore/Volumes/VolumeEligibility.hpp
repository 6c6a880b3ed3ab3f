// Which mounted volumes the user may pick for a drive scan, and why not.
#pragma once

#include <optional>
#include <vector>

#include "Volumes/VolumeChoice.hpp"

namespace velmora::VolumeEligibility {

// Absent when the volume may be scanned.
std::optional<VolumeRefusal> refusal(const MountedVolume& volume);

// The browsable volumes that are not part of the startup disk, eligible ones
// first, each group in natural name order.
std::vector<VolumeChoice> choices(const std::vector<MountedVolume>& volumes);

}  // namespace velmora::VolumeEligibility
