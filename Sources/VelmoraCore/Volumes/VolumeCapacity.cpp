#include "Volumes/VolumeCapacity.hpp"

#include <algorithm>

#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

std::int64_t VolumeCapacity::usedBytes() const {
    if (totalBytes < 1) return 0;
    return std::clamp<std::int64_t>(totalBytes - freeBytes.value_or(availableBytes), 0, totalBytes);
}

double VolumeCapacity::usedFraction() const {
    if (totalBytes < 1) return 0;
    return std::clamp(static_cast<double>(usedBytes()) / static_cast<double>(totalBytes), 0.0, 1.0);
}

std::optional<VolumeCapacity> VolumeCapacity::current(const std::string& path) {
    return LiveMountedVolumes().capacity(path);
}

std::optional<VolumeCapacity> VolumeCapacity::startupVolume(const std::string& home) {
    auto volume = current(home);
    if (volume) volume->name = startupVolumeName;
    return volume;
}

}  // namespace velmora
