// Where the rules get their mounted volumes from: the running system or a
// fixed list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Volumes/MountedVolume.hpp"

namespace velmora {

class MountedVolumeReading {
public:
    virtual ~MountedVolumeReading() = default;
    // Every mounted volume, each mount point once.
    virtual std::vector<MountedVolume> volumes() const = 0;
    // The volume that holds an absolute path; absent when none does.
    virtual std::optional<MountedVolume> volume(const std::string& containing) const = 0;
};

}  // namespace velmora
