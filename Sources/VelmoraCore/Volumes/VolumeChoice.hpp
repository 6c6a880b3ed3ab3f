// One row of the drive picker: a volume and, when it may not be scanned, why.
#pragma once

#include <optional>

#include "Volumes/MountedVolume.hpp"
#include "Volumes/VolumeRefusal.hpp"

namespace velmora {

struct VolumeChoice {
    MountedVolume volume;
    std::optional<VolumeRefusal> refusal;

    bool operator==(const VolumeChoice&) const = default;

    const std::string& id() const { return volume.path; }
    bool isEligible() const { return !refusal.has_value(); }
};

}  // namespace velmora
