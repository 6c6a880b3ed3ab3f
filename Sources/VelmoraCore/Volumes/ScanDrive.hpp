// The external drive a scan reads, whether or not it is plugged in now.
#pragma once

#include <optional>
#include <string>

#include "Volumes/MountedVolume.hpp"

namespace velmora {

struct ScanDrive {
    std::string name;
    std::string mountPath;
    std::optional<MountedVolume> volume;  // absent when the drive is not mounted now

    bool operator==(const ScanDrive&) const = default;

    bool isConnected() const { return volume.has_value(); }
};

}  // namespace velmora
