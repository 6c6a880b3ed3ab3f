// A fixed list of volumes, for the empty scan scope and for tests.
#pragma once

#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

class FixedMountedVolumes final : public MountedVolumeReading {
public:
    explicit FixedMountedVolumes(std::vector<MountedVolume> all = {}) : all(std::move(all)) {}

    std::vector<MountedVolume> volumes() const override { return all; }
    // The volume with the longest mount point that is "/", the path itself or
    // a folder above it; the earlier one on equal lengths.
    std::optional<MountedVolume> volume(const std::string& containing) const override;

    std::vector<MountedVolume> all;
};

}  // namespace velmora
